#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace zv {

// The rename run of the file rename tool: every image file of one folder (sub-folders are not visited)
// gets prefix + running number + extension, or prefix + old name, in the order of the names, the last
// change or the capture time. A file of the new name is never replaced; a file that cannot be renamed is
// listed and the run goes on. An XMP sidecar follows the image of its stem and uses no number.
class COpRenameFiles {
  public:
    enum SortOrder : int { kByName = 0, kByModified = 1, kByTaken = 2 };
    static constexpr int kMaxFirstNumber = 10000000;

    struct CResult {
        QString failures;  // the old names that could not be renamed, each followed by CR LF
        int nextNumber = 0;
        int renamed = 0;
    };

    explicit COpRenameFiles(const QString& folder) : m_folder(folder) {}

    void SetPrefix(const QString& prefix) { m_prefix = prefix; }
    void SetUseNumber(bool on) { m_useNumber = on; }
    void SetFirstNumber(int number) { m_firstNumber = number; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    // Numbers filled with "0" on the left to the length when padding is on (the picture-number settings).
    void SetPadding(bool on, int length) { m_padding = on, m_length = length; }

    CResult Run();

    // The first number typed (blanks trimmed): a whole number 0..kMaxFirstNumber, else none.
    static std::optional<int> ParseFirstNumber(const QString& text);
    // A prefix with a path separator, ".." or a control character would move files elsewhere.
    static bool IsPrefixAllowed(const QString& prefix);
    // An EXIF capture time "YYYY:MM:DD HH:MM:SS" as local seconds since the epoch; none when the text
    // does not form a valid date and time.
    static std::optional<std::int64_t> ParseCaptureTime(const QString& text);
    // Renames within the folder, refusing an existing target; false when the file system refuses.
    static bool RenameNoReplace(const QString& from, const QString& to);

  private:
    std::int64_t SortTime(const QString& path, std::int64_t lastWrite) const;

    QString m_folder;
    QString m_prefix;
    bool m_useNumber = true;
    int m_firstNumber = 1;
    int m_sortOrder = kByModified;
    bool m_padding = false;
    int m_length = 0;
};

}  // namespace zv
