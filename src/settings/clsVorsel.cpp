/*
 * Publishes, for a companion program, the open batch, the current district and page, the row just
 * left and the last save, each as a comma-joined text under one application and section of the
 * settings store. Every value goes through write, which always uses the same application and
 * section names. The constructor sets three keys to "~" and the destructor empties all four. Saved
 * takes the time from appClock and the file path from the project held by reference.
 */
#include "clsVorsel.h"

#include "Clock.h"
#include "Project.h"
#include "SettingsStore.h"

namespace {

const QChar Comma = QLatin1Char(',');

QString orNoValue(const QString& text)
{
    // An empty part becomes "~", so no field is blank between commas: District("12", "") writes
    // "12,~".
    return text.isEmpty() ? clsVorsel::NoValue : text;
}

} // namespace

clsVorsel::clsVorsel(const Project& project) : m_project(project)
{
    write(KeyYTQ, NoValue);
    write(KeyDistrict, NoValue);
    write(KeySaved, NoValue);
}

clsVorsel::~clsVorsel()
{
    write(KeyYTQ, QString());
    write(KeyDistrict, QString());
    write(KeySaved, QString());
    write(KeyOldRow, QString());
}

void clsVorsel::District(const QString& sDistrict, const QString& sPage)
{
    if (sDistrict.isEmpty())
        write(KeyDistrict, NoValue);
    else
        write(KeyDistrict, sDistrict + Comma + orNoValue(sPage));
}

void clsVorsel::OldRow(const QString& sRow, const QString& sDistrict, const QString& sPage)
{
    // Only an exact "~" district gives "~"; an empty one is kept as it is, so OldRow("5", "", "")
    // writes "5,,~".
    if (sDistrict == NoValue)
        write(KeyOldRow, NoValue);
    else
        write(KeyOldRow, orNoValue(sRow) + Comma + sDistrict + Comma + orNoValue(sPage));
}

void clsVorsel::YTQ(const QString& sYTQ)
{
    write(KeyYTQ, orNoValue(sYTQ));
}

void clsVorsel::Saved(bool bChangeState)
{
    const QDateTime now = appClock().now();
    const QString path = m_project.BatchPath(m_project.BatchName());
    // The companion reads "d/m" and "h:m" with these separators whatever the desktop's locale says.
    const QString date = now.toString(QStringLiteral("d/M"));
    // "H:m" gives the hour 0 to 23 and the minutes without leading zeros, so 09:05 is written
    // "9:5".
    const QString time = now.toString(QStringLiteral("H:m"));
    write(KeySaved, path + Comma + date + Comma + time + Comma +
                        (bChangeState ? QStringLiteral("T") : QStringLiteral("F")));
}

QString clsVorsel::YTQText(const Project& project)
{
    // The three parts are joined with no separator: a year of 1911, a letter B and a quarter of 2
    // give "1911B2".
    return QString::number(project.iYear()) + project.KVXLetter() + QString::number(project.iQtr());
}

void clsVorsel::write(const QString& key, const QString& value)
{
    settingsStore().setValue(Application, Section, key, value);
}
