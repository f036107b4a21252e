// Pictures the viewer makes from a loaded one (turned, at another colour depth, recoloured) are sized
// before they are made: past the memory limit the picture stays as it was and the user is told.
#include "ImageControl.h"
#include "ImageOps.h"
#include "ScanFixtures.h"
#include "ScanWorld.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ImageOps;

namespace {

const int Red = 0x0000FF; // BGR

bool refusalShown(const ScriptedPrompter& prompts, const QString& what)
{
    const QStringList texts = prompts.texts();
    return texts.size() == 1 && texts.first().startsWith(QStringLiteral("This picture is too large to ") + what) &&
           texts.first().contains(QStringLiteral("more than the 512 MB allowed")) &&
           texts.first().endsWith(QStringLiteral("The picture is left as it was."));
}

} // namespace

class tst_PictureLimits : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

private Q_SLOTS:
    void sizesAreWorkedOut_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<qint64>("bytes");
        // Every pixel counts at 32 bits at least, as the picture reader counts it.
        QTest::newRow("1-bit") << QSize(33, 10) << int(QImage::Format_Mono) << qint64(1320);
        QTest::newRow("8-bit") << QSize(5, 3) << int(QImage::Format_Indexed8) << qint64(60);
        QTest::newRow("24-bit") << QSize(40, 63262) << int(QImage::Format_RGB888) << qint64(160) * 63262;
        QTest::newRow("64-bit") << QSize(2, 3) << int(QImage::Format_RGBA64) << qint64(48);
        QTest::newRow("empty") << QSize(0, 10) << int(QImage::Format_RGB888) << qint64(0);
        // Far past what any 64-bit count holds: reported as past the limit, never wrapped round.
        QTest::newRow("absurd") << QSize(2147483647, 2147483647) << int(QImage::Format_RGBA64)
                                << std::numeric_limits<qint64>::max();
    }
    void sizesAreWorkedOut()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(qint64, bytes);
        QCOMPARE(pictureBytes(size, QImage::Format(format)), bytes);
    }

    // The thin JPEG: a few kilobytes on disk, a few megabytes loaded, gigabytes when turned by most angles.
    void thinJpegTurns_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<bool>("made");
        QTest::newRow("0.4") << 0.4 << true;
        QTest::newRow("90") << 90.0 << true;
        QTest::newRow("-90") << -90.0 << true;
        QTest::newRow("180") << 180.0 << true;
        QTest::newRow("45") << 45.0 << false;
        QTest::newRow("172.5") << 172.5 << false;
        QTest::newRow("-30") << -30.0 << false;
        QTest::newRow("5") << 5.0 << false;
    }
    void thinJpegTurns()
    {
        QFETCH(double, degrees);
        QFETCH(bool, made);
        const QString path = dir.filePath(QStringLiteral("thin.jpg"));
        if (!QFile::exists(path))
            QVERIFY(ScanFixtures::writeThinJpeg(path));
        QVERIFY(QFileInfo(path).size() < 32 * 1024);
        QImage thin;
        QCOMPARE(loadPicture(path, thin), int(LoadOk));
        QCOMPARE(thin.size(), QSize(40, 63262));
        QCOMPARE(bitsPerPixel(thin), 24);

        const QSize size = rotatedSize(thin.size(), degrees);
        QCOMPARE(withinLimit(size, thin.format()), made);
        const QImage out = rotated(thin, degrees);
        QCOMPARE(out.isNull(), !made);
        if (made)
            QCOMPARE(out.size(), size);
    }

    // The stored copy of the thin JPEG (kept for fuzzing as well) still is what the tests above make.
    void storedThinJpeg()
    {
        const QString stored = QStringLiteral(QUILLO_TEST_DATA_DIR "/scanview/thin-40x63262.jpg");
        QImage thin;
        QCOMPARE(loadPicture(stored, thin), int(LoadOk));
        QCOMPARE(thin.size(), QSize(40, 63262));
        QVERIFY(!rotated(thin, 0.4).isNull());
        QVERIFY(rotated(thin, 172.5).isNull());
    }

    // A 1-bit picture larger than any the reader gives (12,000 x 12,000 pixels, 549 MiB counted at 32 bits)
    // gets no deeper copy.
    void depthChangesPastTheLimitAreRefused()
    {
        QImage mono(12000, 12000, QImage::Format_Mono);
        QVERIFY(!mono.isNull());
        mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        mono.fill(0);
        QVERIFY(withDepth(mono, 8).isNull());
        QVERIFY(withDepth(mono, 24).isNull());
        // Within the limit the depth changes as before.
        const QImage part = mono.copy(0, 0, 9000, 9000);
        QCOMPARE(bitsPerPixel(withDepth(part, 8)), 8);
        QCOMPARE(bitsPerPixel(withDepth(part, 24)), 24);
    }

    void viewerTurnPastTheLimit_data()
    {
        QTest::addColumn<float>("degrees");
        QTest::addColumn<bool>("made");
        QTest::newRow("172.5") << 172.5f << false;
        QTest::newRow("45") << 45.0f << false;
        QTest::newRow("90") << 90.0f << true;
    }
    void viewerTurnPastTheLimit()
    {
        QFETCH(float, degrees);
        QFETCH(bool, made);
        ScanWorld w;
        const QString path = w.path(QStringLiteral("thin.jpg"));
        QVERIFY(ScanFixtures::writeThinJpeg(path));
        frmScanView& v = w.open(path);
        w.project.setRotation(0);
        const QImage before = w.image().picture();
        w.prompts.answer(Prompter::Ok);
        v.doRotate(degrees);
        if (made) {
            QVERIFY(w.prompts.texts().isEmpty());
            QCOMPARE(w.image().ImageWidth(), 63262);
            QCOMPARE(v.lRevolve, degrees);
            return;
        }
        QVERIFY2(refusalShown(w.prompts, QStringLiteral("turn it by %1 degrees").arg(double(degrees))),
                 qPrintable(w.prompts.texts().join(QLatin1Char('|'))));
        QCOMPARE(w.prompts.prompts().first().style & 0xF0, int(Prompter::Exclamation));
        QCOMPARE(w.image().picture(), before);
        QCOMPARE(w.image().RotationValue(), 0.0);
        QCOMPARE(v.lRevolve, 0.0f);
        QCOMPARE(w.project.Rotation(), 0.0f);
        QVERIFY(w.image().isVisible());
    }

    // A stored turn that the next picture cannot take: the picture opens unturned, with the message.
    void storedTurnPastTheLimitOnOpening()
    {
        ScanWorld w;
        const QString path = w.path(QStringLiteral("thin.jpg"));
        QVERIFY(ScanFixtures::writeThinJpeg(path));
        w.project.setRotation(45);
        w.prompts.answer(Prompter::Ok);
        QVERIFY(w.view().OpenNewPic(path));
        QVERIFY(refusalShown(w.prompts, QStringLiteral("turn it by 45 degrees")));
        QCOMPARE(w.image().picture().size(), QSize(40, 63262));
        QCOMPARE(w.view().lRevolve, 0.0f);
        QVERIFY(w.project.ScanOn());
    }

};

QUILLO_TEST_CLASS(tst_PictureLimits)
#include "tst_PictureLimits.moc"
