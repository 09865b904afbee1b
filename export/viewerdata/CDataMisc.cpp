/*
 * Reads and writes the settings and the info text as single records without a count in front, each
 * field in the same order both ways.
 */
#include "CDataMisc.h"

#include "CFileZv.h"
#include "ViewerDataFormat.h"

namespace zv {

int CDataMisc::Write(CFileZv& file) const {
    file.WriteInt16(m_mode);
    file.WriteString(m_folder, kMaxPath);
    // A failed write stays recorded in the file, so one check covers both fields.
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataMisc::Read(CFileZv& file, std::int16_t) {
    return file.ReadInt16(&m_mode) && file.ReadString(kMaxPath, &m_folder) ? kZvOk : kZvFormatError;
}

int CDataInfoText::Write(CFileZv& file) const {
    file.WriteString(m_text, kMaxInfoText);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataInfoText::Read(CFileZv& file, std::int16_t) {
    return file.ReadString(kMaxInfoText, &m_text) ? kZvOk : kZvFormatError;
}

}  // namespace zv
