// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"
#include "PictureWriter.h"
#include "Turtle.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <stdexcept>

class BankPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void turtleFollowsTheProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<double>("heading");
        QTest::newRow("starts facing up") << "e 50" << 1 << QPointF(0, 50) << 0.0;
        QTest::newRow("right turn is clockwise") << "j 90 e 30" << 1 << QPointF(30, 0) << 90.0;
        QTest::newRow("left turns wrap below zero") << "b 90 e 30" << 1 << QPointF(-30, 0) << 270.0;
        QTest::newRow("back moves against the heading") << "h 20" << 1 << QPointF(0, -20) << 0.0;
        QTest::newRow("square closes") << "ism 4 [e 60 j 90]" << 4 << QPointF(0, 0) << 0.0;
        QTest::newRow("nested repeat") << "ism 4 [ism 3 [e 10 j 90]]" << 12 << QPointF(0, 0) << 0.0;
        QTest::newRow("pen up draws nothing") << "tf e 40 tl e 10" << 1 << QPointF(0, 50) << 0.0;
        QTest::newRow("long words")
            << "előre 10 jobbra 90 hátra 10" << 2 << QPointF(-10, 10) << 90.0;
        QTest::newRow("zero repeats") << "ism 0 [e 10] e 5" << 1 << QPointF(0, 5) << 0.0;
    }
    void turtleFollowsTheProgram() {
        QFETCH(QString, program);
        QFETCH(int, lines);
        QFETCH(QPointF, end);
        QFETCH(double, heading);
        const TurtleTrace trace = runTurtle(program);
        QCOMPARE(trace.lines.size(), lines);
        QVERIFY2(
            QLineF(trace.position, end).length() < 1e-9,
            qPrintable(QStringLiteral("%1,%2").arg(trace.position.x()).arg(trace.position.y())));
        QCOMPARE(qRound(trace.heading * 1000), qRound(heading * 1000));
    }

    void turtleRejectsBrokenPrograms_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("unknown word") << "e 10 fel 20";
        QTest::newRow("missing number") << "e";
        QTest::newRow("word for number") << "j jobbra";
        QTest::newRow("unclosed bracket") << "ism 4 [e 10 j 90";
        QTest::newRow("stray bracket") << "e 10 ]";
        QTest::newRow("repeat without bracket") << "ism 4 e 10";
        QTest::newRow("fractional repeat") << "ism 2.5 [e 10]";
    }
    void turtleRejectsBrokenPrograms() {
        QFETCH(QString, program);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, runTurtle(program));
    }

    // Every picture must reach the banks as a small 8-bit BMP that a BMP reader takes back
    // unchanged, and no two pictures may share a file name.
    void everyPictureIsASmallIndexedBmp() {
        QSet<QString> names;
        for (const BankPicture& picture : bankPictures()) {
            QVERIFY2(!names.contains(picture.file), qPrintable(picture.file));
            names.insert(picture.file);
            QVERIFY(picture.grade == 5 || picture.grade == 6);
            const QImage image = renderBankPicture(picture);
            QCOMPARE(image.format(), QImage::Format_Indexed8);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, "BMP"));
            QVERIFY2(bytes.size() < 70 * 1024, qPrintable(picture.file));
            QCOMPARE(bytes.at(28), char(8)); // bits per pixel in the BMP info header
            const QImage back = QImage::fromData(bytes, "BMP");
            QCOMPARE(back.size(), QSize(320, 200));
            QCOMPARE(back.convertToFormat(QImage::Format_RGB32),
                     image.convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(BankPicturesTest)
#include "BankPicturesTest.moc"
