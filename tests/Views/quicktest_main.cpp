// Runner of the Qt Quick tests in qml/: imports the views module and keeps settings in the
// fixture area.
#include <QDir>
#include <QQmlEngine>
#include <QtQml/qqml.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include "MonitorFixture.h"
#include "Platform/UserDefaults.h"
#include "SpaceLensFixture.h"
#include "TestSupport.h"

Q_IMPORT_QML_PLUGIN(Tidvex_ViewsPlugin)

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        tidvex::test::useFreshStandardDefaults(QStringLiteral("quicktest"));
        qmlRegisterType<tidvex::test::SpaceLensFixture>("Tidvex.Testing", 1, 0, "SpaceLensFixture");
        qmlRegisterType<tidvex::test::MonitorFixture>("Tidvex.Testing", 1, 0, "MonitorFixture");
    }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(tidvex_views, Setup)

#include "quicktest_main.moc"
