/*
 * Hands a URI to xdg-open and reports once whether that worked, without blocking the caller. A
 * failed start, the end of the process and a five-second timer compete to answer, and the first
 * one wins. The process object outlives the call and is released when it ends or fails to start,
 * not when the answer is given.
 */
#include "Platform/DefaultHandler.h"

#include <QByteArray>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace tidvex {

void DefaultHandler::open(const QString& uri, const StatusText& statusText, Done done)
{
    auto* process = new QProcess;
    // Shared with the callbacks, which run after open() has returned.
    auto answered = std::make_shared<bool>(false);
    auto errors = std::make_shared<QByteArray>();
    // Later answers are dropped: if the timer has already reported success, an exit with status 3
    // after ten seconds changes nothing.
    auto answer = [done, answered](const QString& error) {
        if (*answered)
            return;
        *answered = true;
        done(error);
    };
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({uri});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // Drained as it comes, so a chatty handler never blocks on a full pipe; the start is
    // kept for the message.
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, errors] {
        // Read even when the 2048 bytes kept are full, since reading is what empties the pipe.
        const QByteArray chunk = process->readAllStandardError();
        if (errors->size() < 2048)
            errors->append(chunk.left(2048 - errors->size()));
    });
    // Other errors, such as a crash, are followed by finished, which answers and cleans up. After
    // a failed start finished never comes, so both happen here.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        answer(QStringLiteral("xdg-open: ") + process->errorString());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, answer, errors, statusText](int status, QProcess::ExitStatus how) {
                         errors->append(process->readAllStandardError().left(2048));
                         if (how == QProcess::NormalExit && status == 0) {
                             answer(QString());
                         } else {
                             // The first line of the error output is preferred, then the text for
                             // the exit status; a process that did not exit normally has no
                             // meaningful status.
                             const QString said =
                                 QString::fromLocal8Bit(*errors).trimmed().section(QLatin1Char('\n'), 0, 0);
                             answer(QStringLiteral("xdg-open: ") + (!said.isEmpty() ? said
                                                                    : how == QProcess::NormalExit
                                                                        ? statusText(status)
                                                                        : QStringLiteral("stopped by a signal")));
                         }
                         process->deleteLater();
                     });
    // With the process as context, the timer is dropped once the process object is gone.
    QTimer::singleShot(5000, process, [answer] { answer(QString()); });
    process->start();
}

}  // namespace tidvex
