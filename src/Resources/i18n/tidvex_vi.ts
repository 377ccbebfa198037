<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi" sourcelanguage="en">
<context>
    <name>Tidvex</name>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could Not Reveal the Item</source>
        <translation>Không thể hiển thị mục</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scanning for related files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Related Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removal Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading installed apps...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Apps Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find any installed applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an app from the list to see all its related files across your system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will move this file to the Trash. A file that needs administrator rights to remove is deleted permanently.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a scan to analyze this category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No junk files found in this category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will permanently delete the selected files. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all in this category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEANING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleaning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCANNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning your Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USED</source>
        <translation>ĐÃ DÙNG</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Dung lượng</translation>
    </message>
    <message>
        <source>Smart Scan</source>
        <translation>Quét thông minh</translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgeable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage composition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggested for you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found so far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Mac is clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>freed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Disk Access required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll auto-retry what failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a category from the sidebar to get started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t clean everything</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy &amp; Security → Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What&apos;s inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Three things, done well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One permission, then we&apos;re done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidvex can now reach the locations macOS protects by default.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS hides certain folders from every app until you say otherwise. We need them to find caches and uninstall cleanly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All set — moving you to the next step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reopen Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Settings &amp; reveal Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal app again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset permissions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip: drag the icon on the left straight into the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You&apos;re ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready when you are</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit Start to run your first Smart Scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some features will be limited without Full Disk Access. You can grant it later in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclaim your Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apple sells you small disks. We help you keep them clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan for Orphans</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning for orphaned files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Orphaned Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No leftover files from uninstalled apps were found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some files could not be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag this icon into the Full Disk Access list in System Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidvex.app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag to the Settings list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrying the operation now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS applies Full Disk Access when Tidvex starts again. Relaunch to finish — takes a second.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Or drag the icon on the left straight into Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle the row that appears.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authenticate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch ID or password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>We auto-retry — no need to come back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watching for permission change…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tidvex not in the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try this if Tidvex doesn&apos;t appear:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag Tidvex.app into the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset + reprompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear stale TCC entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip for now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaunch Tidvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I granted it — retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free, open-source macOS app manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report an Issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Discovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip hidden files during scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluded Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files inside these folders are skipped from the Large &amp; Old Files scan (Downloads, Documents, Desktop).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from exclusions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orphan Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget Ignored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored files won&apos;t appear in future orphan scans.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Khởi động</translation>
    </message>
    <message>
        <source>Launch Tidvex at login</source>
        <translation>Mở Tidvex khi đăng nhập</translation>
    </message>
    <message>
        <source>App Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Tidvex to apply the selected language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relaunch Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show system monitor in menu bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live CPU, memory, and disk meters in the menu bar. Tidvex keeps running in the background while this is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play sound effects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safety</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm before deleting files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable scheduled scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-clean after scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify on completion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Lens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Uninstaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orphaned Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleanup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limited access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix permission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Disk Access granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant FDA in Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%d smaller items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Move %d items (%@) to the Trash?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Items can be restored from the Trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>See what&apos;s taking up space. Scan a folder to map its contents as bubbles you can explore and clean.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Home Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t move some items to the Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese (Simplified)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese (Traditional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan everything at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System caches, logs, and temporary files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application caches and browser data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AI Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local AI app logs, caches, and optional history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mail Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloaded mail attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trash Bins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files in your Trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large &amp; Old Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files over 100 MB or older than 1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgeable Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserved by macOS - freed automatically when space is needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xcode Junk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Derived data, archives, and simulators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brew Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Homebrew download cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>npm, yarn, and pnpm download caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Docker Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Docker images, containers, and build cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 3 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 6 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 12 Hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every 2 Weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact bundle ID and name matches only. Safest option.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Includes partial name matching and bundle ID components.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Includes company name, entitlements, and team identifier matching.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU %lld%%</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Uninstalling %@: %lld file(s) need Full Disk Access</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Grant Full Disk Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld item(s) need Full Disk Access to remove. Tap Grant Access to fix in one step.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source> and %lld more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t remove %@%@. They may be in use or protected by macOS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %@ of junk files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orphaned Files (%lld)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore Selected (%lld)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Selected (%lld)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Delete %lld item(s) permanently?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>This will permanently delete this file. This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum size: %lld MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Files older than: %lld months</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Ignored orphans: %lld</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%d items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%lld files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Remove %lld files (%@)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking %lld locations...</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No additional files found for %@.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %@?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installed Apps (%lld)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Containers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Agents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld items · %@</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%lld of %lld selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Clean %lld items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Clean %@?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smallest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted: Largest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorted: Smallest First</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>free of %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%lld%% used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>of %@ · %lld%% used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junk Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>across %lld categories</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Run a scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Managed by macOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%@ is using %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grant Full Disk Access for full results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without it, most caches and uninstall flows fail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld items</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Currently in: %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%lld%% complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access granted. Retrying…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access granted — relaunch to apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-tap setup. We&apos;ll detect the change automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%lld blocked path(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>+ %lld more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
