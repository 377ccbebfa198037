<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation>
            <numerusform>%d smaller item</numerusform>
            <numerusform>%d smaller items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation>
            <numerusform>Move %d item (%@) to the Trash?</numerusform>
            <numerusform>Move %d items (%@) to the Trash?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation>
            <numerusform>%lld item needs Full Disk Access</numerusform>
            <numerusform>%lld items need Full Disk Access</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation>
            <numerusform>Uninstalling %@: %lld file needs Full Disk Access</numerusform>
            <numerusform>Uninstalling %@: %lld files need Full Disk Access</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation>
            <numerusform>%lld item needs Full Disk Access to remove. Tap Grant Access to fix in one step.</numerusform>
            <numerusform>%lld items need Full Disk Access to remove. Tap Grant Access to fix in one step.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation>
            <numerusform>Delete %lld item permanently?</numerusform>
            <numerusform>Delete %lld items permanently?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation>
            <numerusform>Files older than: %lld month</numerusform>
            <numerusform>Files older than: %lld months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation>
            <numerusform>%d item</numerusform>
            <numerusform>%d items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation>
            <numerusform>%lld file</numerusform>
            <numerusform>%lld files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation>
            <numerusform>Remove %lld file (%@)</numerusform>
            <numerusform>Remove %lld files (%@)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation>
            <numerusform>Checking %lld location...</numerusform>
            <numerusform>Checking %lld locations...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation>
            <numerusform>%lld item · %@</numerusform>
            <numerusform>%lld items · %@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation>
            <numerusform>Clean %lld item</numerusform>
            <numerusform>Clean %lld items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation>
            <numerusform>across %lld category</numerusform>
            <numerusform>across %lld categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation>
            <numerusform>%lld item</numerusform>
            <numerusform>%lld items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation>
            <numerusform>%lld blocked path</numerusform>
            <numerusform>%lld blocked paths</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%@ bytes</source>
        <translation>
            <numerusform>%@ byte</numerusform>
            <numerusform>%@ bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
