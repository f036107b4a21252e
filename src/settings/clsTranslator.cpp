#include "clsTranslator.h"
#include <utility>
clsTranslator::clsTranslator(NameSource i, NameSource s) : m_input(std::move(i)), m_saveAs(std::move(s)) {}
void clsTranslator::setCodePages(NameSource i, NameSource s) { m_input = std::move(i); m_saveAs = std::move(s); }
QString clsTranslator::Translate(const QString& l, bool) const { return l; }
QString clsTranslator::Translate(const QString& l, bool, const QString&, const QString&) { return l; }
QByteArray clsTranslator::CPBytesFromString(const QString&, const QString&) { return {}; }
QString clsTranslator::CPBytesToString(const QByteArray&, const QString&) { return {}; }
QString clsTranslator::BytesToString(const QByteArray& b) { return QString::fromLatin1(b); }
QByteArray clsTranslator::StringToBytes(const QString& t) { return t.toLatin1(); }
QString clsTranslator::NormaliseCP(const QString& n) { return n.trimmed().toLower(); }
bool clsTranslator::IsItValidCP(const QString&) { return true; }
