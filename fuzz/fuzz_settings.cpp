// The settings reader: any bytes in the settings file give a store that answers, and a store
// that was read keeps every value it read through its next write.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Platform/UserDefaults.h"

using namespace tidvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The log keeps its entries through the event loop, as in the program.
    static int argc = 1;
    static char name[] = "tidvex";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
    const QString path = QString::fromStdString(fuzz::scratchFolder() + "/defaults.json");
    for (const QString& leftover : {path, path + ".damaged"})
        QFile::remove(leftover);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            fuzz::broken("the scratch file can be written");
    }

    UserDefaults first(path);
    const QJsonObject given =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object();
    // The typed reads of every key answer without failing, whatever the stored type.
    for (auto it = given.begin(); it != given.end(); ++it) {
        first.boolValue(it.key());
        first.integerValue(it.key());
        first.doubleValue(it.key());
        first.stringValue(it.key());
        first.stringListValue(it.key());
        first.dataValue(it.key());
    }
    first.set(QStringLiteral("fuzz.written"), true);

    UserDefaults second(path);
    fuzz::expect(second.boolValue(QStringLiteral("fuzz.written")) == true, "a write is read back");
    for (auto it = given.begin(); it != given.end(); ++it)
        if (it.key() != QStringLiteral("fuzz.written"))
            fuzz::expect(first.object(it.key()) == second.object(it.key()), "a value read is kept through a write");
    QCoreApplication::processEvents();
    return 0;
}
