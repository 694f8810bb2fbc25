// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as teachers have them become the BMPs the question tables keep: every accepted kind,
// scaled to the program's picture view, and a clear problem for anything else.
#include "PictureCheck.h"
#include "PictureConversion.h"
#include "PictureFiles.h"
#include "Profile.h"
#include "SystemFixtures.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace kviz;
using namespace kviz::bank;
using kviz::test::pictureFile;

namespace {

// `png` with the size its header gives changed, the header's checksum made right again.
QByteArray pngClaiming(QByteArray png, quint32 width, quint32 height) {
    // In a PNG the width stands at byte 16 and the height at byte 20, after the 8-byte signature
    // and the first chunk's length and type, both with the high byte first. The pixel data stays
    // that of the small picture, so the claimed size lives in the header alone.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // This is the CRC-32 that PNG uses, worked bit by bit: it starts with all bits set and is
    // inverted at the end. It covers bytes 12 to 28, four of type and thirteen of data, and is
    // stored right behind them at byte 29. Without it a decoder could reject the header as damaged
    // before looking at the size.
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 12; i < 29; ++i) { // the chunk's type and data
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    qToBigEndian(~crc, png.data() + 29);
    return png;
}

} // namespace

// Qt Test calls a slot once for each row of the _data slot of the same name, so a new case is a
// new row. The cases build their pictures in memory, and the special files are made in a temporary
// folder.
class TstBankPictures : public QObject {
    Q_OBJECT

private slots:
    void picturesAreStoredToFitTheView_data();
    void picturesAreStoredToFitTheView();
    void soundBmpThatFitsIsKeptAsItIs();
    void whatIsNoAcceptedPictureIsAProblem_data();
    void whatIsNoAcceptedPictureIsAProblem();
    void pictureThatIsNoRegularFileIsRefusedAtOnce_data();
    void pictureThatIsNoRegularFileIsRefusedAtOnce();
};

// The expected sizes keep the proportions and drop the fraction. The 4000 × 3000 photo is limited
// by the height of 215, and 4000 × 215 / 3000 = 286.67 gives 286; the banner is limited by the
// width, and 100 × 343 / 1400 = 24.5 gives 24. Pictures already inside the view are not enlarged.
void TstBankPictures::picturesAreStoredToFitTheView_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QColor>("shown");

    const QColor red(200, 30, 30);
    // Olvenar's view shows 343×215 pixels, kompetencia's 529×337.
    QTest::newRow("small PNG stays as it is")
        << pictureFile("png", {120, 80}, red) << "Olvenar" << QSize(120, 80) << red;
    QTest::newRow("phone photo scaled to the view's height")
        << pictureFile("jpeg", {4000, 3000}, red) << "Olvenar" << QSize(286, 215) << red;
    QTest::newRow("the same photo in the larger view")
        << pictureFile("jpeg", {4000, 3000}, red) << "kompetencia" << QSize(449, 337) << red;
    // The rotation is applied before the scaling: 3000 × 4000 upright gives 3000 × 215 / 4000 =
    // 161.25, so 161 wide.
    QTest::newRow("photo taken upright is stored upright")
        << pictureFile("jpeg", {4000, 3000}, red, QImageIOHandler::TransformationRotate90)
        << "Olvenar" << QSize(161, 215) << red;
    QTest::newRow("wide banner scaled to the view's width")
        << pictureFile("png", {1400, 100}, red) << "Olvenar" << QSize(343, 24) << red;
    QTest::newRow("tall GIF") << pictureFile("gif", {100, 600}, red) << "kompetencia"
                              << QSize(56, 337) << red;
    QTest::newRow("small GIF") << pictureFile("gif", {40, 30}, red) << "Olvenar" << QSize(40, 30)
                               << red;
    QTest::newRow("BMP larger than the view")
        << pictureFile("bmp", {1000, 1000}, red) << "Olvenar" << QSize(215, 215) << red;
    // With alpha 128 of 255, white shows through at 127 in red and green, while blue stays at 255.
    QTest::newRow("half transparent PNG lies on white")
        << pictureFile("png", {50, 50}, QColor(0, 0, 255, 128)) << "Olvenar" << QSize(50, 50)
        << QColor(127, 127, 255);
}

void TstBankPictures::picturesAreStoredToFitTheView() {
    QFETCH(QByteArray, file);
    QFETCH(QString, program);
    QFETCH(QSize, stored);
    QFETCH(QColor, shown);

    // The profile is dereferenced unchecked, so a row has to name a program that profileByProgram
    // knows.
    const StoredPicture picture = storedPicture(file, pictureViewSize(*profileByProgram(program)));
    QVERIFY2(picture.problem.isEmpty(), qPrintable(picture.problem));
    QCOMPARE(picture.stored, stored);
    // What every reader of the tables gets: a sound BMP of that size showing the same picture.
    QCOMPARE(bmpProblem(picture.bmp), QString());
    const QImage back = QImage::fromData(picture.bmp, "BMP");
    QCOMPARE(back.size(), stored);
    // One pixel in the middle is enough, as the pictures have a single colour. Each channel may be
    // off by up to 7, since JPEG and scaling do not keep colours exactly.
    const QColor centre = back.pixelColor(stored.width() / 2, stored.height() / 2);
    QVERIFY2(std::abs(centre.red() - shown.red()) < 8 &&
                 std::abs(centre.green() - shown.green()) < 8 &&
                 std::abs(centre.blue() - shown.blue()) < 8,
             qPrintable(centre.name()));
}

void TstBankPictures::soundBmpThatFitsIsKeptAsItIs() {
    // 320 × 200 lies within the 343 × 215 view, so the bytes must come back unchanged, not encoded
    // anew.
    const QByteArray bmp = pictureFile("bmp", {320, 200}, Qt::darkGreen);
    const StoredPicture picture = storedPicture(bmp, pictureViewSize(olvenarProfile()));
    QCOMPARE(picture.bmp, bmp);
    QCOMPARE(pictureViewSize(kestraneProfile()), QSize()); // grade 7 shows no pictures
}

// The messages are compared whole, so a change of wording has to be made here too. In the last row
// the limit is worked out from Qt's own allocation limit in megabytes, at four bytes a pixel: 256
// MB would give 67 million pixels.
void TstBankPictures::whatIsNoAcceptedPictureIsAProblem_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty file") << QByteArray() << "a fájl üres";
    QTest::newRow("text saved as .png") << QByteArray("Válasz;Memo\n4;Mi ez?\n")
                                        << "nem kép, vagy nem PNG, JPEG, GIF vagy BMP formátumú";
    QTest::newRow("icon") << pictureFile("ico", {32, 32}, Qt::red)
                          << "ICO formátumú kép, de csak PNG, JPEG, GIF vagy BMP lehet";
    // 70 bytes keep the signature and the whole header, which end at byte 33, so the file is still
    // known as a PNG and only its data is missing.
    QTest::newRow("PNG cut short")
        << pictureFile("png", {300, 300}, Qt::red).left(70) << "sérült vagy csonka PNG kép";
    // A sound PNG too large to decode whole: its size is the cause, not damage.
    QTest::newRow("PNG of 20000 × 20000 pixels")
        << pngClaiming(pictureFile("png", {30, 30}, Qt::red), 20000, 20000)
        << QStringLiteral("túl nagy kép (20000 × 20000 képpont): kicsinyítse le, legfeljebb %1 "
                          "millió képpontosra")
               .arg(qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4 / 1000000);
}

void TstBankPictures::whatIsNoAcceptedPictureIsAProblem() {
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    const StoredPicture picture = storedPicture(file, pictureViewSize(olvenarProfile()));
    QCOMPARE(picture.problem, problem);
    // A problem and a picture exclude each other: nothing may be left that could be stored.
    QVERIFY(picture.bmp.isEmpty());
}

void TstBankPictures::pictureThatIsNoRegularFileIsRefusedAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a FIFO") << "fifo"
                            << "nem olvasható: nem közönséges fájl, hanem csővezeték (FIFO)";
    QTest::newRow("a link to /dev/zero") << "device"
                                         << "nem olvasható: nem közönséges fájl, hanem eszköz";
}

// A FIFO named as a picture would hold the import, or the editor, for ever; /dev/zero is no
// empty file.
void TstBankPictures::pictureThatIsNoRegularFileIsRefusedAtOnce() {
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    // The name ends like a picture's, so the refusal has to come from the kind of file.
    const QString path = dir.filePath(QStringLiteral("kep.png"));
    const bool made = kind == QLatin1String("fifo")
                          ? testsupport::makeFifo(path)
                          : testsupport::makeSymbolicLink(QStringLiteral("/dev/zero"), path);
    if (!made)
        QSKIP("the system keeps no such file among a folder's files");
    QCOMPARE(pictureFileProblem(path), problem);
    // The import and the editor's picture dialog read the bytes through the same door.
    const PictureFile read = readPictureFile(path);
    // readPictureFile gives the bare reason, pictureFileProblem the same reason with the prefix
    // added here.
    QCOMPARE(QStringLiteral("nem olvasható: ") + read.unreadable, problem);
    QVERIFY(read.bytes.isEmpty());
}

QTEST_MAIN(TstBankPictures)
#include "tst_bank_pictures.moc"
