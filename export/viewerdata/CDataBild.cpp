/*
 * Stores one picture record field by field, loads it back and orders pictures for sorting. The
 * sequence of calls in Write is the file layout, and Read has to repeat it exactly, with the same
 * types and text limit. Compare works on the loaded fields only.
 */
#include "CDataBild.h"

#include "CFileZv.h"
#include "ViewerDataFormat.h"

namespace zv {

int CDataBild::Write(CFileZv& file) const {
    file.WriteInt32(m_nr);
    file.WriteString(m_nummer, kMaxPictureText);
    file.WriteString(m_datum, kMaxPictureText);
    file.WriteString(m_place, kMaxPictureText);
    file.WriteString(m_description, kMaxPictureText);
    file.WriteString(m_pictureFile, kMaxPictureText);
    file.WriteInt16(m_rotate);
    file.WriteInt16(m_flip);
    file.WriteInt32(m_width);
    file.WriteInt32(m_height);
    file.WriteInt16(m_medium);
    file.WriteString(m_title, kMaxPictureText);
    file.WriteInt32(m_date);
    file.WriteInt32(m_time);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

// The chain stops at the first field that cannot be read, so after kZvFormatError the earlier
// fields already hold new values and the later ones their old ones. The version is not used.
int CDataBild::Read(CFileZv& file, std::int16_t) {
    const bool read = file.ReadInt32(&m_nr) && file.ReadString(kMaxPictureText, &m_nummer) &&
                      file.ReadString(kMaxPictureText, &m_datum) &&
                      file.ReadString(kMaxPictureText, &m_place) &&
                      file.ReadString(kMaxPictureText, &m_description) &&
                      file.ReadString(kMaxPictureText, &m_pictureFile) && file.ReadInt16(&m_rotate) &&
                      file.ReadInt16(&m_flip) && file.ReadInt32(&m_width) && file.ReadInt32(&m_height) &&
                      file.ReadInt16(&m_medium) && file.ReadString(kMaxPictureText, &m_title) &&
                      file.ReadInt32(&m_date) && file.ReadInt32(&m_time);
    return read ? kZvOk : kZvFormatError;
}

int CDataBild::Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const {
    // A null pointer or a node of another type gives no cast result and so counts as not
    // comparable.
    const auto* picture = dynamic_cast<const CDataBild*>(other);
    if (!picture) return kCompareNone;
    const auto texts = [&](const QString& mine, const QString& theirs) {
        // The sign of the text comparison is compared with 0, so that direction applies to texts
        // just as to numbers. By character code "Zug" comes before "ab".
        return CompareValues(QString::compare(mine, theirs, Qt::CaseSensitive), 0, direction);
    };
    switch (sortKey) {
        case kKeyNumber:
            return texts(m_nummer, picture->m_nummer);
        case kKeyPlace:
            return texts(m_place, picture->m_place);
        case kKeyDate:
            return CompareValues(m_date, picture->m_date, direction);
        case kKeyTime:
            return CompareValues(m_time, picture->m_time, direction);
        case kKeyDateText:
            return texts(m_datum, picture->m_datum);
        case kKeyTitle:
            return texts(m_title, picture->m_title);
        case kKeyDescription:
            return texts(m_description, picture->m_description);
        // An unknown key makes two pictures not comparable instead of falling back to some order.
        default:
            return kCompareNone;
    }
}

}  // namespace zv
