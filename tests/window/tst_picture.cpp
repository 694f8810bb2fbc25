// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of a question table: what the shared judgement lets through is exactly what the
// image decoder draws in full, and everything else is refused with its reason before any decoder
// sees it.
#include "BmpFixture.h"
#include "PictureCheck.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <QtTest>

using namespace kviz;
using namespace kviz::testsupport;

namespace {

// Starts from BmpSpec's defaults and lets `change` alter them before the file is built. The
// parameter is a plain function pointer, so only lambdas without captures can be passed.
QByteArray bmpWith(void (*change)(BmpSpec&)) {
    BmpSpec s;
    change(s);
    return makeBmp(s);
}

// Puts the 8-byte picture header before a bitmap. The size it states is a parameter of its own, so
// a row can make it disagree with the bitmap; a true one counts the bitmap without these 8 bytes.
QByteArray withHeader(const QByteArray& bmp, qint64 claimed) {
    QByteArray h(8, '\0');
    auto* p = reinterpret_cast<uchar*>(h.data());
    qToLittleEndian<quint16>(1, p);
    qToLittleEndian<quint16>(0x0100, p + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(claimed), p + 4);
    return h + bmp;
}

} // namespace

// One data-driven test: a row is a stored value with either an empty reason, for a picture that
// must be drawn, or a piece of the reason it must be refused with.
class TstPicture : public QObject {
    Q_OBJECT
private slots:
    void judgementMatchesTheDecoder_data();
    void judgementMatchesTheDecoder();
};

void TstPicture::judgementMatchesTheDecoder_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("problem"); // a part of the reason; empty: the picture is drawn
    QTest::newRow("24-bit") << makeBmp({}) << QString();
    QTest::newRow("behind the 8-byte header")
        << withHeader(makeBmp({}), makeBmp({}).size()) << QString();
    // A negative height in a BMP means that the rows are stored from the top down.
    QTest::newRow("stored top-down") << bmpWith([](BmpSpec& s) { s.height = -2; }) << QString();
    QTest::newRow("8-bit with a short palette") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        // 8 bits could index 256 colours; a palette of only 16 is still accepted.
        s.palette = 16;
    }) << QString();
    QTest::newRow("1-bit with the OS/2 header") << bmpWith([](BmpSpec& s) {
        // The 12-byte header stores width and height in 16 bits each, which is why the test reads
        // the width in two ways.
        s.infoSize = 12;
        s.bits = 1;
        s.palette = 2;
    }) << QString();
    QTest::newRow("8-bit run-length coded") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        // a run of 4, a line end, three pixels as they are (padded), the end
        s.pixels = QByteArray("\x04\x01\x00\x00\x00\x03\x01\x01\x01\x00\x00\x01", 12);
    }) << QString();
    QTest::newRow("4-bit run-length coded") << bmpWith([](BmpSpec& s) {
        s.bits = 4;
        s.compression = 2;
        s.palette = 16;
        // A run of 4, a line end, then three pixels as they are, packed as half-bytes 1, 2, 3 and
        // a filler. It stops at the second line end with no end-of-picture code, and is still
        // accepted.
        s.pixels = QByteArray("\x04\x12\x00\x00\x00\x03\x12\x30\x00\x00", 10);
    }) << QString();
    QTest::newRow("16-bit with 5-6-5 masks") << [] {
        BmpSpec s;
        s.bits = 16;
        s.compression = 3;
        QByteArray b = makeBmp(s);
        QByteArray masks(12, '\0');
        qToLittleEndian<quint32>(0xF800, masks.data());
        qToLittleEndian<quint32>(0x07E0, masks.data() + 4);
        qToLittleEndian<quint32>(0x001F, masks.data() + 8);
        // The masks belong right after the 14-byte file header and the 40-byte info header, at 14
        // + 40 = 54. The 12 bytes inserted make the file longer and push the pixels back, so the
        // file size at offset 2 and the pixel start at offset 10 (now 54 + 12 = 66) must be
        // written again.
        b.insert(54, masks);
        qToLittleEndian<quint32>(quint32(b.size()), b.data() + 2);
        qToLittleEndian<quint32>(66, b.data() + 10);
        return b;
    }() << QString();

    QTest::newRow("text") << QByteArray("Ez egy kérdés szövege, nem kép.")
                          << QStringLiteral("nem BMP-kép");
    // Just the signature and the start of the first chunk: the kind of file is told from its first
    // bytes, so the reason can name PNG.
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                           << QStringLiteral("PNG-kép, a program csak BMP-képet");
    // Cuts 5 bytes off a finished file, whereas the next row builds the file with too few pixel
    // bytes from the start.
    QTest::newRow("pixels cut short") << makeBmp({}).chopped(5) << QStringLiteral("csonka");
    QTest::newRow("fewer pixels than the size needs")
        << bmpWith([](BmpSpec& s) { s.pixels = QByteArray(20, '\0'); })
        << QStringLiteral("bájtnyi képpont hiányzik");
    // 60000 × 60000 is 3,600,000,000, more than a signed 32-bit number holds. The reason must be
    // the size, not the missing pixels, though only 4 bytes of them are there.
    QTest::newRow("60000×60000") << bmpWith([](BmpSpec& s) {
        s.width = 60000;
        s.height = 60000;
        s.pixels = QByteArray(4, '\0');
    }) << QStringLiteral("hibás képméret: 60000×60000");
    QTest::newRow("negative width")
        << bmpWith([](BmpSpec& s) { s.width = -4; }) << QStringLiteral("hibás képméret: -4×2");
    // Run-length codes can end at once, so two bytes are enough to declare 25 million pixels.
    // Counting pixel bytes cannot catch this; it takes a limit on the size itself.
    QTest::newRow("more pixels than a quiz picture has") << bmpWith([](BmpSpec& s) {
        s.width = 5000;
        s.height = 5000;
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        s.pixels = QByteArray("\x00\x01", 2);
    }) << QStringLiteral("túl nagy: 5000×5000");
    QTest::newRow("13 bits a pixel")
        << bmpWith([](BmpSpec& s) { s.bits = 13; }) << QStringLiteral("színmélység: 13 bit");
    QTest::newRow("the 8-byte header claims another size")
        << withHeader(makeBmp({}), 5000) << QStringLiteral("fejléce szerint 5000 bájtos");
    QTest::newRow("pixel data past the end") << bmpWith([](BmpSpec& s) { s.pixelsAtShift = 1000; })
                                             << QStringLiteral("képpontok kezdete");
    // 16 colours of 4 bytes take 64 bytes. Moving the pixel start back by 32 lays the pixels over
    // the last 8 colours.
    QTest::newRow("palette over the pixels") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.palette = 16;
        s.pixelsAtShift = -32;
    }) << QStringLiteral("színpaletta");
    // One bit tells only two colours apart, so a third palette entry could never be used.
    QTest::newRow("more colours than the depth holds") << bmpWith([](BmpSpec& s) {
        s.bits = 1;
        s.palette = 3;
    }) << QStringLiteral("3 színű paletta");
    QTest::newRow("unknown header size")
        << bmpWith([](BmpSpec& s) { s.infoSize = 20; }) << QStringLiteral("ismeretlen");
    // One run and then nothing: neither a line end nor an end-of-picture code follows.
    QTest::newRow("run-length codes without an end") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        s.pixels = QByteArray("\x04\x01", 2);
    }) << QStringLiteral("tömörített képpontok vége hiányzik");
    QTest::newRow("a run past the row") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        s.pixels = QByteArray("\x09\x01\x00\x01", 4);
    }) << QStringLiteral("kilógnak");
    // The code 00 02 moves the position, here 0 to the right and 7 rows on, in a picture of 2
    // rows.
    QTest::newRow("a jump below the image") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        s.pixels = QByteArray("\x00\x02\x00\x07\x00\x01", 6);
    }) << QStringLiteral("kilógnak");
    QTest::newRow("zero width") << bmpWith([](BmpSpec& s) { s.width = 0; })
                                << QStringLiteral("hibás képméret: 0×2");
    // The BMP format allows run-length coding only for pictures stored from the bottom up.
    QTest::newRow("run-length coded top-down") << bmpWith([](BmpSpec& s) {
        s.bits = 8;
        s.compression = 1;
        s.palette = 2;
        s.height = -2;
        s.pixels = QByteArray("\x00\x01", 2);
    }) << QStringLiteral("fejjel lefelé");
    QTest::newRow("run-length coded 24-bit")
        << bmpWith([](BmpSpec& s) { s.compression = 1; }) << QStringLiteral("tömörítés");
    // Twelve FF bytes make three masks of FFFFFFFF, each claiming all 32 bits of the pixel. As in
    // the 5-6-5 row, the file size and pixel start are written again after the insertion.
    QTest::newRow("a colour mask of 32 bits") << [] {
        BmpSpec s;
        s.bits = 32;
        s.compression = 3;
        QByteArray b = makeBmp(s);
        b.insert(54, QByteArray(12, '\xff'));
        qToLittleEndian<quint32>(quint32(b.size()), b.data() + 2);
        qToLittleEndian<quint32>(66, b.data() + 10);
        return b;
    }() << QStringLiteral("színmaszk");
}

void TstPicture::judgementMatchesTheDecoder() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, problem);
    const PictureVerdict judged = judgeStoredPicture(stored);
    if (!problem.isEmpty()) {
        // Only a part of the reason is compared; the whole of it is printed on failure.
        QVERIFY2(judged.problem.contains(problem), qPrintable(judged.problem));
        // A refused picture comes back with no bytes, so a caller that overlooks the reason still
        // has nothing to give to a decoder.
        QVERIFY(judged.bitmap.isEmpty());
        return;
    }
    QVERIFY2(judged.problem.isEmpty(), qPrintable(judged.problem));
    // What passes decodes in full: every pixel row is there to be read.
    QImage image;
    // Naming the format keeps Qt from trying its other decoders on the data.
    QVERIFY(image.loadFromData(judged.bitmap, "BMP"));
    const auto* p = reinterpret_cast<const uchar*>(judged.bitmap.constData());
    const int infoSize = qFromLittleEndian<qint32>(p + 14);
    // Offset 14 holds the info header's size and 18 the width: 16 bits in the 12-byte header, 32
    // in the longer ones. Reading 32 bits from the short one would take the height in as well.
    const int width =
        infoSize == 12 ? qFromLittleEndian<quint16>(p + 18) : qFromLittleEndian<qint32>(p + 18);
    QCOMPARE(image.width(), width);
}

// Decoding into a QImage needs no window system, so a QCoreApplication is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TstPicture)
#include "tst_picture.moc"
