// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of kerdesbank and everything `kerdesbank help` tells a teacher about them.
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "QuestionFields.h"

#include <QTextStream>

#include <algorithm>

namespace kviz::kerdesbank {

namespace {

// The programs' topics as the column's rule tells them: "Olvenar és kompetencia 1–4, Kestrane
// 1–8", programs of one range named together.
QString topicRanges() {
    const auto lastTopic = [](const Profile* p) {
        int last = 0;
        for (const TopicButton& b : p->topics)
            last = std::max(last, b.topic);
        return last;
    };
    QStringList ranges;
    std::vector<const Profile*> same;
    const auto& all = allProfiles();
    for (std::size_t i = 0; i < all.size(); ++i) {
        same.push_back(all[i]);
        if (i + 1 == all.size() || lastTopic(all[i + 1]) != lastTopic(all[i])) {
            ranges << QStringLiteral("%1 1–%2")
                          .arg(joinPrograms(same, u", ", u" és "))
                          .arg(lastTopic(all[i]));
            same.clear();
        }
    }
    return ranges.join(QStringLiteral(", "));
}

// The programs with fewer answer buttons than the letters a question may use: "a kompetencia
// programban legfeljebb 5, mert nincs F gomb".
QString fewerLetters() {
    const QString letters = QStringLiteral("ABCDEF");
    QStringList notes;
    for (const Profile* p : allProfiles()) {
        const auto count = p->answerButtons.size();
        if (count >= letters.size())
            continue;
        QStringList missing;
        for (QChar letter : letters.mid(count))
            missing << letter;
        notes << QStringLiteral("%1 programban legfeljebb %2, mert nincs %3 gomb")
                     .arg(joinPrograms({p}, u"", u"", true))
                     .arg(count)
                     .arg(missing.join(QStringLiteral(" és ")));
    }
    return notes.join(QStringLiteral("; "));
}

std::vector<const Profile*> programsWithPictures() {
    std::vector<const Profile*> with;
    for (const Profile* p : allProfiles())
        if (p->hasPicture)
            with.push_back(p);
    return with;
}

// The table each program opens, a line each, for the import's rule: "    KVZ5.DB: Olvenar".
QString tablesOfPrograms() {
    QString lines;
    for (const Profile* p : allProfiles())
        lines += QStringLiteral("    %1: %2\n").arg(p->tableFile, p->program);
    return lines;
}

// The width of the column names in the help's list of columns, and of the help's lines.
constexpr int kColumnNameWidth = 25;
constexpr int kLineWidth = 92;

// `text` in lines of at most kLineWidth characters, broken between words, each line after
// `indent` spaces.
QString wrapped(const QString& text, int indent) {
    QString out;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kLineWidth) {
            out += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
}

// The spreadsheet's columns as the fields' declaration gives them, each with what goes in it
// (the declaration's help, with the field's size and the programs' facts put in).
QString columnLines() {
    QString text;
    const QString indent(4 + kColumnNameWidth, QLatin1Char(' '));
    const QStringList facts{topicRanges(), fewerLetters(),
                            joinPrograms(programsWithPictures(), u", ", u" és ")};
    for (const DeclaredField& f : sheetColumns(true)) {
        const QStringList lines =
            render(f.help, QStringList{QString::number(f.size)} + facts).split(QLatin1Char('\n'));
        text +=
            QStringLiteral("    %1%2\n")
                .arg(QString::fromUtf8(f.header).leftJustified(kColumnNameWidth), lines.front());
        for (const QString& line : lines.mid(1))
            text += indent + line + QLatin1Char('\n');
    }
    return text;
}

// The table's field names that earlier exports wrote, what the one of the right answer takes.
QString earlierNames() {
    QStringList names;
    for (const DeclaredField& f : sheetColumns(true)) {
        const QString name = QString::fromUtf8(f.name);
        if (name == QString::fromUtf8(f.header))
            continue;
        names << (f.sheetValue == SheetValue::RightAnswer
                      ? QStringLiteral("%1 (csak a helyes válasz száma)").arg(name)
                      : name);
    }
    return wrapped(QStringLiteral("A korábbi exportok oszlopnevei, a tábla mezőinek nevei is jók: "
                                  "%1.")
                       .arg(names.join(QStringLiteral(", "))),
                   2);
}

QString csvRules() {
    return QStringLiteral(
               "A táblázat (Excel-munkafüzet, .xlsx; vagy táblázatkezelőből mentett CSV-fájl):\n"
               "  Az első sor a fejléc. Az oszlopok sorrendje tetszőleges; a nevükben a kis- és "
               "nagybetű\n"
               "  és az ékezet nem számít. Más oszlop (például „Megjegyzés”) kimarad. Egy sor egy "
               "kérdés:\n") +
           columnLines() + earlierNames() +
           QStringLiteral(
               "  Az idézőjeleket („ ” “ ’), a gondolatjelet (– —) és a három pontot (…), ha a "
               "tábla\n"
               "  kódlapjában nincsenek meg, egyszerű formájukra cseréli (\" ' - ...), a nem "
               "törhető\n"
               "  szóközt szóközre; mindet megjegyzésben felsorolja.\n"
               "  A CSV kódolása: UTF-8, UTF-16 (Excel „Unicode szöveg”), vagy Windows-1250, ahogy "
               "a magyar\n"
               "  Excel „CSV (pontosvesszővel tagolt)” mentése írja. Elválasztó: pontosvessző, "
               "vessző vagy\n"
               "  tabulátor. Tizedesvessző és tizedespont is jó. A munkafüzet (.xlsx) biztosabb: "
               "abban a\n"
               "  táblázatkezelő nem alakítja át a 0101-et 101-re, a 3-4-et dátummá.\n");
}

const QString kExitCodes = QStringLiteral(
    "Kilépési kód: 0 ha minden rendben (figyelmeztetés lehet), 1 ha hibát talált (vagy egy fájl\n"
    "nem olvasható, nem írható), 2 ha hibás a parancssor.\n");

const QString kCodepage = QStringLiteral(
    "  --codepage SZÁM   a kódlapot meg nem nevező régi táblák kódlapja (alapértelmezés: 852,\n"
    "                    mint a gép alias-fájljában)\n");

bool readsOrWritesCsv(const Command& c) {
    return c.name == QLatin1String("import") || c.name == QLatin1String("export") ||
           c.name == QLatin1String("check");
}

} // namespace

const std::vector<Command>& commands() {
    static const std::vector<Command> all{
        {QStringLiteral("import"), importCommand,
         QStringLiteral("kerdesbank import BEMENET.xlsx|BEMENET.csv KIMENET.DB "
                        "[--program PROGRAM] [--codepage SZÁM]"),
         QStringLiteral("táblázatból (xlsx vagy CSV) és képekből kérdéstáblát készít (.DB és .MB)"),
         QStringLiteral(
             "A táblázat kérdéseiből Paradox-táblát készít, a képeket a program képmezőjéhez\n"
             "kicsinyítve. Előbb a táblázat minden hibáját kiírja egyszerre, sorral és oszloppal,\n"
             "ahogy a táblázatkezelő mutatja: az olvasásét, a kódlapba nem férő karaktereket, a\n"
             "hosszakat, a kérdések fajtáját, a helyes válaszokat, a képeket és a témaköröket,\n"
             "a programhoz, amelyet a --program megad, vagy ha nincs megadva, a tábla neve mutat:\n"
             "%1"
             "Ha van hiba, semmit sem ír, és a kilépési kód 1. Ha csak a kérdésbank egészéről\n"
             "talál hibát (egy témakörben kevesebb a kérdés, mint amennyit egy teszt kérdez), a\n"
             "táblát megírja, a hibát kiírja, és a kilépési kód 1.\n"
             "Ha a mappában már van ilyen nevű tábla, akár más kis- és nagybetűkkel, az új a\n"
             "helyére kerül (mindkét fájljával); kettő sosem marad.\n"
             "  --program PROGRAM  %2 (a kis- és nagybetű nem számít)\n"
             "  --codepage SZÁM    a tábla kódlapja: 852 (DOS, alapértelmezés) vagy 1250 "
             "(Windows)\n"
             "Példa: kerdesbank import kerdesek.xlsx KVZ5.DB\n")
             .arg(tablesOfPrograms(), allProgramNames(u", ", u" vagy "))},
        {QStringLiteral("export"), exportCommand,
         QStringLiteral("kerdesbank export TÁBLA.DB KIMENET.xlsx|KIMENET.csv [--comma] "
                        "[--felulir] [--codepage SZÁM]"),
         QStringLiteral("kérdéstáblát táblázatba (xlsx vagy CSV), a képeit BMP-fájlokba írja"),
         QStringLiteral(
             "A tábla kérdéseit táblázatba írja, a képeket mellé, KIMENET_0001.bmp néven. A\n"
             "KIMENET.xlsx Excel-munkafüzet: a szöveges oszlopai szövegként állnak benne, így a\n"
             "táblázatkezelő nem alakítja át a 0101-et 101-re, a 3-4-et dátummá; ezt ajánljuk.\n"
             "A KIMENET.csv olyan CSV-fájl, amelyet a magyar Excel és a LibreOffice dupla\n"
             "kattintásra megnyit (UTF-8, pontosvessző, tizedesvessző); az =, +, -, @ jellel\n"
             "kezdődő szövegek elé egy aposztróf kerül, hogy a táblázatkezelő ne vegye őket\n"
             "képletnek (az import elhagyja). Létező fájlt nem ír felül, hacsak nem kérik.\n"
             "  --comma       CSV vesszővel és tizedesponttal (más programoknak)\n"
             "  --felulir     a már létező táblázat- és képfájlokat felülírja\n") +
             kCodepage + QStringLiteral("Példa: kerdesbank export KVZ5.DB kerdesek.xlsx\n")},
        {QStringLiteral("check"), checkCommand,
         QStringLiteral("kerdesbank check TÁBLA.DB|BANK.xlsx|BANK.csv [--program PROGRAM] "
                        "[--codepage SZÁM]"),
         QStringLiteral("megvizsgálja, jó-e a tábla (vagy a táblázat) a programnak"),
         QStringLiteral(
             "Kiírja, amit a program nem ellenőriz, de elvár: „hiba”, ha a program rosszul\n"
             "működne vele (megválaszolhatatlan kérdés, ki nem férő szöveg, nem látható kép,\n"
             "tesztre kevés kérdés), „figyelmeztetés”, ha érdemes ránézni. Végül témakörönként\n"
             "összegzi: kérdések, betűs és beírandó válaszú, képek, és elég-e egy teszthez.\n"
             "A program a --program kapcsolóból vagy a tábla nevéből derül ki.\n"
             "  --program PROGRAM  %1\n")
                 .arg(allProgramNames(u", ", u" vagy ")) +
             kCodepage +
             QStringLiteral("Csak hiba esetén 1 a kilépési kód, figyelmeztetés esetén 0.\n"
                            "Példa: kerdesbank check KVZ5.DB\n"
                            "       kerdesbank check kerdesek.csv --program kompetencia\n")},
        {QStringLiteral("pdf"), pdfCommand,
         QStringLiteral("kerdesbank pdf TÁBLA.DB KIMENET.pdf --program PROGRAM [--tema SZÁM] "
                        "[--kerdesek SZÁM] [--codepage SZÁM]"),
         QStringLiteral("papíron kitölthető dolgozatot ír PDF-be, megoldókulccsal"),
         QStringLiteral(
             "A tábla kérdéseiből nyomtatható dolgozatot ír: minden kérdés a szövegével és\n"
             "a képével, betűs kérdésnél a bejelölhető betűkkel, beírandó válasznál egy\n"
             "vonallal a válasznak; a végén, külön oldalon, „Megoldókulcs” címmel a helyes\n"
             "válaszok. A program a --program kapcsolóból vagy a tábla nevéből derül ki.\n"
             "  --program PROGRAM  %1\n"
             "  --tema SZÁM        csak ennek a témakörnek a kérdései\n"
             "  --kerdesek SZÁM    ennyi kérdés, véletlenszerűen választva (a tábla\n"
             "                     sorrendjében); nélküle mind\n")
                 .arg(allProgramNames(u", ", u" vagy ")) +
             kCodepage +
             QStringLiteral("Példa: kerdesbank pdf KVZ5.DB dolgozat.pdf --tema 2 --kerdesek 20\n")},
        {QStringLiteral("dump"), dumpCommand,
         QStringLiteral("kerdesbank dump TÁBLA.DB [--codepage SZÁM]"),
         QStringLiteral("kiírja a tábla fejlécét, mezőit és minden rekordját"),
         QStringLiteral("Soronként egy adat, hogy más olvasóval össze lehessen vetni. A memók\n"
                        "szövegként látszanak (a sortörés \\n, a kocsivissza \\r, a \\ jel \\\\),\n"
                        "a képek és más blobok hosszukkal és SHA-256 ujjlenyomatukkal.\n") +
             kCodepage + QStringLiteral("Példa: kerdesbank dump KVZ5.DB\n")},
        {QStringLiteral("eredmenyek"), resultsCommand,
         QStringLiteral("kerdesbank eredmenyek MAPPA [--osztaly|--kerdesek] [--naplo KI.csv] "
                        "[--tol DÁTUM] [--ig DÁTUM] [--program PROGRAM] [--csv KI.csv]"),
         QStringLiteral("a teszteredmények tanulónként, osztályonként vagy kérdésenként"),
         QStringLiteral(
             "A mappában (az [eredmenyek] álnév mappájában) gyűlő teszteredményeket egy\n"
             "táblázatba gyűjti: alapesetben tanulónként és időrendben, az ismételt\n"
             "kísérleteket jelölve. A sérült vagy idegen fájlokat jelzi és kihagyja.\n"
             "  --osztaly                osztályonként: minden tanuló legjobb és utolsó jegye,\n"
             "                           az átlag és az egyes jegyek száma\n"
             "  --kerdesek               kérdésenként: hányan kapták, hány százalékuk válaszolt\n"
             "                           jól, a leggyakoribb rossz válasz, és jel, ha a jobb\n"
             "                           tanulók gyakrabban hibázták el, mint a gyengébbek\n"
             "  --naplo KI.csv           a naplóba: név, osztály, dátum, téma, jegy\n"
             "  --tol DÁTUM, --ig DÁTUM  csak e napok eredményei (például 2026-12-15)\n"
             "  --program PROGRAM        csak ennek a programnak az eredményei\n"
             "  --csv KI.csv             a táblázatot CSV-fájlba írja (ne az eredmények\n"
             "                           mappájába)\n"
             "Példa: kerdesbank eredmenyek /srv/kviz/eredmenyek --kerdesek --tol 2026-12-01\n")},
    };
    return all;
}

const Command* findCommand(const QString& name) {
    for (const Command& c : commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

QString usageText(const QString& command) {
    QString text = QStringLiteral("Használat:\n");
    for (const Command& c : commands())
        if (command.isEmpty() || c.name == command)
            text += QStringLiteral("  %1\n").arg(c.synopsis);
    text += command.isEmpty()
                ? QStringLiteral("Részletek: kerdesbank help, kerdesbank help PARANCS\n")
                : QStringLiteral("Részletek: kerdesbank help %1\n").arg(command);
    return text;
}

QString helpText() {
    QString text = QStringLiteral("kerdesbank: a kvízprogramok (%1) kérdéstábláinak eszköze\n\n"
                                  "Parancsok:\n")
                       .arg(allProgramNames(u", ", u", "));
    for (const Command& c : commands())
        text += QStringLiteral("  %1  %2\n").arg(c.name.leftJustified(10), c.summary);
    text += QStringLiteral("  %1  %2\n")
                .arg(QStringLiteral("help").leftJustified(10),
                     QStringLiteral("ez a súgó; kerdesbank help PARANCS (vagy PARANCS --help): "
                                    "egy parancs részletei"));
    text += QLatin1Char('\n') + usageText().section(QLatin1Char('\n'), 0, -3) + QLatin1Char('\n');
    return text + QLatin1Char('\n') + csvRules() + QLatin1Char('\n') + kExitCodes;
}

QString helpText(const Command& command) {
    QString text = QStringLiteral("Használat: %1\n\n%2").arg(command.synopsis, command.details);
    if (readsOrWritesCsv(command))
        text += QLatin1Char('\n') + csvRules();
    return text + QLatin1Char('\n') + kExitCodes;
}

int runKerdesbank(const QStringList& arguments) {
    QStringList args = arguments;
    if (args.isEmpty())
        return wrongUsage();
    const QString name = args.takeFirst();
    if (name == QLatin1String("--version")) {
        QTextStream(stdout) << QStringLiteral("kerdesbank %1: a kvízprogramok kérdéstábláinak "
                                              "eszköze\n")
                                   .arg(QStringLiteral(KVIZ_VERSION));
        return 0;
    }
    if (name == QLatin1String("help") || name == QLatin1String("--help") ||
        name == QLatin1String("-h")) {
        if (args.isEmpty()) {
            QTextStream(stdout) << helpText();
            return 0;
        }
        const Command* command = findCommand(args.front());
        if (!command)
            return wrongUsage(msg::UnknownCommand, {args.front()});
        QTextStream(stdout) << helpText(*command);
        return 0;
    }
    const Command* command = findCommand(name);
    if (!command)
        return wrongUsage(msg::UnknownCommand, {name});
    // "-h" or "--help" anywhere among the options asks for the command's help.
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            QTextStream(stdout) << helpText(*command);
            return 0;
        }
    }
    // Each command reports the errors it expects; one that escapes is still told in Hungarian.
    try {
        return command->run(args);
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
