/*
 * Switches the application's default locale and Qt's texts to German on construction and undoes
 * both on destruction.
 */
#include "CQtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zv {

CQtGerman::CQtGerman() {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    m_loaded = m_translator.load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_loaded) QCoreApplication::installTranslator(&m_translator);
}

CQtGerman::~CQtGerman() {
    if (m_loaded) QCoreApplication::removeTranslator(&m_translator);
    // The member was default-constructed before the constructor's body ran, so it holds the
    // default locale from before the switch.
    QLocale::setDefault(m_previousLocale);
}

}  // namespace zv
