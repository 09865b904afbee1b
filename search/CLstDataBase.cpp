/*
 * Sets up the four default fonts, each copied from an earlier one so that only the differing
 * members are set.
 */
#include "CLstDataBase.h"

namespace zv {

CLstDataBase::CLstDataBase() {
    m_fontPlain.height = -11;
    m_fontPlain.weight = 400;
    m_fontPlain.pitchAndFamily = 0x30;
    m_fontPlain.faceName = QStringLiteral("Arial");
    m_fontBold = m_fontPlain;
    m_fontBold.weight = 700;
    m_fontTitle = m_fontBold;
    m_fontTitle.height = -19;
    m_fontSubtitle = m_fontBold;
    m_fontSubtitle.height = -17;
}

}  // namespace zv
