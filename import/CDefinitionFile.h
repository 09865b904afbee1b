#pragma once
#include <QString>
#include <QtGlobal>

namespace zv {

// The frame of the import (".zim") and export (".zex") definition files: little-endian 32-bit kind, version 1
// and text length, then the text's bytes in code page 1252.
class CDefinitionFile {
  public:
    enum Kind : qint32 {
        kExport = 2,
        kImport = 3,
    };
    // A reader takes at most this many bytes of text.
    static constexpr qint32 kMaxTextBytes = 1023;

    // Writes the file whole or not at all; false (and the reason in error, the old file kept) on failure.
    bool WriteDefinition(const QString& path, const QString& text, QString* error = nullptr) const;
    // 0 with the text, or -1 when the file cannot be read, is of another kind or version, ends inside its
    // header or states a negative length. The text ends at its first zero byte; a file ending inside the
    // text gives the bytes that are there.
    int ReadDefinition(const QString& path, QString* text) const;

  protected:
    explicit CDefinitionFile(Kind kind) : m_kind(kind) {}

  private:
    Kind m_kind;
};

}  // namespace zv
