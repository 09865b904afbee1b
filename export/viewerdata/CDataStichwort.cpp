/*
 * Reads and writes a number with its name; only reading changes the name to upper case, while
 * writing puts it out as it stands.
 */
#include "CDataStichwort.h"

#include "UpperCaseLetters.h"

namespace zv {

int CDataNamedNumber::Write(CFileZv& file) const {
    file.WriteInt32(m_nr);
    file.WriteString(m_name, kMaxName);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataNamedNumber::Read(CFileZv& file, std::int16_t) {
    if (!file.ReadInt32(&m_nr) || !file.ReadString(kMaxName, &m_name)) return kZvFormatError;
    m_name = UpperCaseLetters(m_name);
    return kZvOk;
}

}  // namespace zv
