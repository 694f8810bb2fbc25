// kerdesbank: the teacher's tool for question tables.
#include "CommandLine.h"
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace kviz::kerdesbank;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return wrongUsage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("help") || command == QLatin1String("--help") ||
        command == QLatin1String("-h")) {
        QTextStream(stdout) << usageText();
        return 0;
    }
    if (command == QLatin1String("dump"))
        return dumpCommand(args);
    if (command == QLatin1String("check"))
        return checkCommand(args);
    if (command == QLatin1String("export"))
        return exportCommand(args);
    if (command == QLatin1String("import"))
        return importCommand(args);
    if (command == QLatin1String("eredmenyek"))
        return resultsCommand(args);
    return wrongUsage(QStringLiteral("Ismeretlen parancs: „%1”.").arg(command));
}
