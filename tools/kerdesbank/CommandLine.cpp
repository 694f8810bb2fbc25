#include "CommandLine.h"

#include "CodePageEncoder.h"

#include <QTextStream>

namespace kviz::kerdesbank {

using namespace kviz::bank;

QString usageText() {
    return QStringLiteral(
        "Használat:\n"
        "  kerdesbank dump TÁBLA.DB\n"
        "      kiírja a tábla fejlécét, mezőit és minden rekordját\n"
        "  kerdesbank check TÁBLA.DB --program Olvenar|kompetencia|Kestrane [--codepage SZÁM]\n"
        "      megvizsgálja, hogy a tábla kérdései megfelelnek-e a programnak\n"
        "  kerdesbank export TÁBLA.DB KIMENET.csv [--codepage SZÁM]\n"
        "      a kérdéseket UTF-8 CSV-fájlba írja, a képeket mellé BMP-fájlokba\n"
        "  kerdesbank import BEMENET.csv KIMENET.DB [--codepage SZÁM]\n"
        "      a CSV-fájl kérdéseiből Paradox-táblát készít (.DB és .MB)\n"
        "  kerdesbank eredmenyek MAPPA [--tol DÁTUM] [--ig DÁTUM] [--program PROGRAM] "
        "[--csv KI.csv]\n"
        "      a gépek teszteredményeit egy táblázatba gyűjti (gépenként, időrendben; az ismételt\n"
        "      kísérleteket jelölve); a --csv-vel egy CSV-fájlba írja; a dátum például 2026-12-15\n"
        "\n"
        "A --codepage az importnál a tábla kódlapja (alapértelmezés: 852, például 1250 is "
        "lehet),\n"
        "a többi parancsnál a kódlapot meg nem nevező táblák kódlapja (alapértelmezés: 437).\n"
        "Kilépési kód: 0 ha minden rendben, 1 ha hibát talált, 2 ha hibás a parancssor.\n");
}

void printOut(const QString& text) {
    QTextStream out(stdout);
    out << text << '\n';
}

int wrongUsage(const QString& message) {
    QTextStream err(stderr);
    if (!message.isEmpty())
        err << message << "\n\n";
    err << usageText();
    return 2;
}

int failure(const QString& message) {
    QTextStream(stderr) << message << '\n';
    return 1;
}

std::optional<CommandArgs> parseCommandArgs(const QStringList& args, const QStringList& known,
                                            int positionalCount) {
    CommandArgs out;
    bool optionsEnded = false; // after "--" everything is a file name
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !a.startsWith(QLatin1String("--"))) {
            out.positional << a;
            continue;
        }
        QString name = a.mid(2);
        QString value;
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            wrongUsage(QStringLiteral("A(z) „--%1” kapcsoló után hiányzik az érték.").arg(name));
            return std::nullopt;
        }
        if (!known.contains(name)) {
            wrongUsage(QStringLiteral("Ismeretlen kapcsoló: „%1”.").arg(a));
            return std::nullopt;
        }
        out.options[name] = value;
    }
    if (out.positional.size() != positionalCount) {
        wrongUsage(QStringLiteral("A parancs %1 fájlnevet vár, %2 érkezett.")
                       .arg(positionalCount)
                       .arg(out.positional.size()));
        return std::nullopt;
    }
    return out;
}

std::optional<int> codepageOption(const CommandArgs& args, int fallback) {
    const QString text = args.option(QStringLiteral("codepage"));
    if (text.isEmpty() && !args.options.count(QStringLiteral("codepage")))
        return fallback;
    bool ok = false;
    const int cp = text.toInt(&ok);
    if (!ok || cp <= 0 || cp > 65535 || !CodePageEncoder::isKnown(cp)) {
        wrongUsage(
            QStringLiteral("Ismeretlen kódlap: „%1” (például 852 vagy 1250 lehet).").arg(text));
        return std::nullopt;
    }
    return cp;
}

} // namespace kviz::kerdesbank
