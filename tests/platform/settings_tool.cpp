// Another copy of the program, as far as the settings store is concerned: the store tests run it
// beside themselves to read and write the same settings file from a second process.
//
//   settings_tool get <section> <key>          prints the value (UTF-16 as hex) or "none"
//   settings_tool set <section> <key> <hex> [<steps>]
//                                              saves the value; exit code 1 when the save failed,
//                                              with "refused: <why>" printed. Prints the name of
//                                              every step of the save as it reaches it, and stops
//                                              itself (SIGSTOP) at each of the comma-separated
//                                              <steps> until it is continued
//   settings_tool saves <section> <count>      says "ready" and waits for a line on its input, then
//                                              saves Page1 to Page<count> of the section one after
//                                              the other, as a user going through the pages does;
//                                              prints "refused <key>: <why>" for each save that
//                                              failed and ends with exit code 1 when one did
//
// With QM_SETTINGS_FAULT set to "<operation>=<errno>" or "<operation>=<errno>*<times>", the
// store's operation of that name meets that error (every time, or the first <times> times), and
// "fault <operation>" is printed each time.
//   settings_tool hold <ms>                    takes the store's lock as a saving copy does, says
//                                              "locked", adds [held] by=helper after <ms> milliseconds
//                                              and lets go
//   settings_tool pid                          prints its process id and ends

#include "platform/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString fromHex(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
}

QByteArray toHex(const QString &text) {
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex();
}

QList<QByteArray> stopSteps;

QByteArray faultOperation;
int faultError = 0;
int faultTimes = -1;

int injectFault(const char *operation) {
    if (faultOperation != operation || faultTimes == 0)
        return 0;
    if (faultTimes > 0)
        --faultTimes;
    std::printf("fault %s\n", operation);
    std::fflush(stdout);
    return faultError;
}

void setUpFault() {
    // "<operation>=<errno>" or "<operation>=<errno>*<times>"
    const QByteArray operationAndError = qgetenv("QM_SETTINGS_FAULT");
    const qsizetype eq = operationAndError.lastIndexOf('=');
    if (eq <= 0)
        return;
    faultOperation = operationAndError.left(eq);
    const QList<QByteArray> value = operationAndError.mid(eq + 1).split('*');
    faultError = value.at(0).toInt();
    if (value.size() > 1)
        faultTimes = value.at(1).toInt();
    platform::SetSettingsFaultHook(injectFault);
}

int saveMany(const QString &section, int count) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;
    int refused = 0;
    for (int page = 1; page <= count; ++page) {
        const QString key = QStringLiteral("Page%1").arg(page);
        QString why;
        if (!platform::SaveSetting(platform::appName(), section, key,
                                   section + QStringLiteral(" answer %1").arg(page), &why)) {
            std::printf("refused %s: %s\n", qPrintable(key), qPrintable(why));
            ++refused;
        }
    }
    std::fflush(stdout);
    return refused == 0 ? 0 : 1;
}

void reportStep(const char *step) {
    std::printf("%s\n", step);
    std::fflush(stdout);
    if (stopSteps.contains(QByteArray(step)))
        std::raise(SIGSTOP);
}

int hold(int ms) {
    const QString path = platform::SettingsFilePath(platform::appName());
    const QByteArray lock = QFile::encodeName(path + QStringLiteral(".lock"));
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
        return 2;
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(ms);
    // A slow save: the file read and written again while the lock is held.
    QFile in(path);
    QByteArray data;
    if (in.open(QIODevice::ReadOnly))
        data = in.readAll();
    in.close();
    data += "\n[held]\nby=helper\n";
    QFile out(path + QStringLiteral(".tmp-helper"));
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return 2;
    out.close();
    if (::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return 2;
    ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    setUpFault();
    if (command == QLatin1String("get") && args.size() == 4) {
        const QString none = QStringLiteral("\x01none");
        const QString value = platform::GetSetting(platform::appName(), args.at(2), args.at(3), none);
        std::printf("%s\n", value == none ? "none" : toHex(value).constData());
        return 0;
    }
    if (command == QLatin1String("set") && (args.size() == 5 || args.size() == 6)) {
        stopSteps = args.value(5).toUtf8().split(',');
        platform::SetSettingsStepHook(reportStep);
        QString why;
        if (platform::SaveSetting(platform::appName(), args.at(2), args.at(3), fromHex(args.at(4).toLatin1()),
                                  &why))
            return 0;
        std::printf("refused: %s\n", qPrintable(why));
        return 1;
    }
    if (command == QLatin1String("saves") && args.size() == 4)
        return saveMany(args.at(2), args.at(3).toInt());
    if (command == QLatin1String("hold") && args.size() == 3)
        return hold(args.at(2).toInt());
    if (command == QLatin1String("pid")) {
        std::printf("%lld\n", static_cast<long long>(::getpid()));
        return 0;
    }
    std::fprintf(stderr, "usage: settings_tool get|set|saves|hold|pid ...\n");
    return 3;
}
