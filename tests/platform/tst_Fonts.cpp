#include "DesignedFonts.h"
#include "TestRegistry.h"

#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

// The fonts the windows name resolve to their metric-compatible stand-ins, and the tests see only the fonts
// of their own font configuration, whatever else the machine has installed.
class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void testsSeeOnlyTheirOwnFonts();
    void designedFontsResolveToTheirStandIns_data();
    void designedFontsResolveToTheirStandIns();
};

namespace {

// The families the font configuration named by FONTCONFIG_FILE holds: Liberation and DejaVu, or DejaVu
// alone.
QStringList allowedPrefixes()
{
    const QString file = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).fileName();
    if (file == QLatin1String("fonts-dejavu.conf"))
        return {QStringLiteral("DejaVu")};
    return {QStringLiteral("Liberation"), QStringLiteral("DejaVu")};
}

bool allowed(const QString& family)
{
    // Qt names the generic families itself, whatever fonts there are.
    if (family == QLatin1String("Serif") || family == QLatin1String("Sans Serif") ||
        family == QLatin1String("Monospace"))
        return true;
    for (const QString& prefix : allowedPrefixes())
        if (family.startsWith(prefix))
            return true;
    return false;
}

} // namespace

void TestFonts::testsSeeOnlyTheirOwnFonts()
{
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        QSKIP("run through CTest, which names the tests' font configuration");
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    for (const QString& family : families)
        QVERIFY2(allowed(family), qPrintable(family));
}

void TestFonts::designedFontsResolveToTheirStandIns_data()
{
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QString>("standIn");
    int count = 0;
    const DesignedFont* fonts = designedFonts(count);
    for (int i = 0; i < count; ++i)
        QTest::newRow(fonts[i].designed)
            << QString::fromLatin1(fonts[i].designed) << QString::fromLatin1(fonts[i].standIn);
    QVERIFY(count >= 3);
}

void TestFonts::designedFontsResolveToTheirStandIns()
{
    QFETCH(QString, designed);
    QFETCH(QString, standIn);
    InstallFontStandIns();
    QVERIFY(QFont::substitutes(designed).contains(standIn, Qt::CaseInsensitive));
    const QFontInfo info(QFont(designed, 10));
    if (!QFontDatabase::hasFamily(designed) && QFontDatabase::hasFamily(standIn))
        QCOMPARE(info.family(), standIn);
    else
        QVERIFY2(QFontDatabase::hasFamily(info.family()), qPrintable(info.family()));
}

QUILLO_TEST_CLASS(TestFonts)
#include "tst_Fonts.moc"
