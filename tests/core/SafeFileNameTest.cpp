#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "SafeFileName.h"
#include "TestFiles.h"

namespace zv {
namespace {

QString Repeat(const QString& piece, int count) {
    QString text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(SafeFileName, HostileTextsBecomeOneValidName) {
    struct Case {
        QString text;
        QString expected;
        int maxBytes = kMaxFileNameBytes;
    };
    const QString nul(QChar(u'\0'));
    const QString highSurrogate(QChar(0xD83D));
    const QString lowSurrogate(QChar(0xDE00));
    const Case cases[] = {
        // Harmless names stay as they are.
        {"IMG_0001.jpg", "IMG_0001.jpg"},
        {"Urlaub 2010", "Urlaub 2010"},
        {"Ä ö ü ß 😀", "Ä ö ü ß 😀"},
        {".hidden", ".hidden"},
        {"CONSOLE", "CONSOLE"},
        {"COM10.txt", "COM10.txt"},
        {"AUXILIAR", "AUXILIAR"},
        // Names that would leave the folder or name it.
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"...", "__"},
        {"../../etc/passwd", "____etc_passwd"},
        {"..\\..\\win.ini", "____win.ini"},
        {"/", "_"},
        {"a/b\\c", "a_b_c"},
        {"a..b", "a_b"},
        // Reserved and control characters.
        {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        {"tab\there\nnew\x7f", "tab_here_new_"},
        {nul + "x" + QChar(0x85), "_x_"},
        {highSurrogate + "x" + lowSurrogate, "_x_"},
        // Windows drops a trailing dot or blank; a stem's trailing blank before the extension is fine.
        {"Foto.", "Foto_"},
        {"Foto ", "Foto_"},
        {"Foto . ", "Foto___"},
        {"   ", "___"},
        {"Foto .jpg", "Foto .jpg"},
        // Device names, with any case and extension, and with blanks before the dot.
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"Nul.tar.gz", "_Nul.tar.gz"},
        {"COM1", "_COM1"},
        {"lpt9.log", "_lpt9.log"},
        {"COM¹", "_COM¹"},
        {"CON .txt", "_CON .txt"},
        {"conout$", "_conout$"},
        // The length limit keeps the extension and never cuts inside a character.
        {Repeat("a", 300) + ".jpg", Repeat("a", 251) + ".jpg"},
        {Repeat("ä", 200) + ".jpg", Repeat("ä", 125) + ".jpg"},
        {Repeat("😀", 100), Repeat("😀", 63)},
        {Repeat("e\u0301", 200), Repeat("e\u0301", 85)},
        {"Bildnummer-12345.tif", "Bildnu.tif", 10},
        {"ab.cd.efgh.jpg", "ab_.jpg", 7},
        {"abcdef.jpeg", "abcd", 4},
        {"ää", "_", 1},
        {"CON.txt", "_CON.txt", 8},
        {"CON.txt", "_ON.txt", 7},
        // A dot followed by blanks or a long text is not an extension: the cut takes the end.
        {"Dr. Müller in Bern", "Dr. M", 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileName(c.text, c.maxBytes), c.expected)
            << c.text.toStdString() << " / " << c.maxBytes;
    }
}

// What a valid single path component is, said independently of the function.
void ExpectValidComponent(const QString& name, int maxBytes, const QString& folder, const QString& input) {
    static const QRegularExpression forbidden(QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}/\\\\<>:\"|?*]"));
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|(COM|LPT)[0-9¹²³]) *$"),
        QRegularExpression::CaseInsensitiveOption);
    const std::string why = "from " + input.toStdString() + " / " + std::to_string(maxBytes);
    ASSERT_FALSE(name.isEmpty()) << why;
    EXPECT_NE(name, QStringLiteral(".")) << why;
    EXPECT_FALSE(name.contains(QStringLiteral(".."))) << why;
    EXPECT_LE(name.toUtf8().size(), std::max(maxBytes, 1)) << why;
    EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << why;  // no broken surrogate pair
    EXPECT_FALSE(name.contains(forbidden)) << why;
    EXPECT_FALSE(name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) << why;
    EXPECT_FALSE(name.section(QLatin1Char('.'), 0, 0).contains(device)) << why;
    // Joined to the folder it names one entry right inside it.
    const QFileInfo joined(QDir::cleanPath(folder + QLatin1Char('/') + name));
    EXPECT_EQ(joined.absolutePath(), folder) << why;
    EXPECT_EQ(joined.fileName(), name) << why;
    // A second pass changes nothing.
    EXPECT_EQ(SafeFileName(name, maxBytes), name) << why;
}

TEST(SafeFileName, RandomTextsAlwaysGiveASingleValidName) {
    const QStringList pieces = {".",   "..",   "/",  "\\", " ",    ":",      "CON",    "com1",    "lpt¹",
                                "nul", ".jpg", ".",  "a",  "Z",    "ä",      "😀",      "e\u0301", "<",
                                "*",   "?",    "\"", "|",  "\x1f", "\u0085", "\u202e", "\t",      "  "};
    const QString folder = test::MakeTempFolder(QStringLiteral("names"));
    QRandomGenerator random(20261216);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = static_cast<int>(random.bounded(12));
        for (int i = 0; i < length; ++i) {
            switch (random.bounded(3)) {
                case 0:
                    text += pieces.at(static_cast<qsizetype>(random.bounded(pieces.size())));
                    break;
                case 1:  // any UTF-16 unit, broken surrogates included
                    text += QChar(static_cast<char16_t>(random.bounded(0x10000)));
                    break;
                default:
                    text += Repeat(QStringLiteral("x"), static_cast<int>(random.bounded(120)));
                    break;
            }
        }
        const int maxBytes =
            random.bounded(4) == 0 ? static_cast<int>(random.bounded(-2, 40)) : kMaxFileNameBytes;
        const QString name = SafeFileName(text, maxBytes);
        ExpectValidComponent(name, maxBytes, folder, text);
        if (::testing::Test::HasFailure()) return;
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.close();
        ASSERT_TRUE(file.remove());
    }
    EXPECT_TRUE(QDir(folder).isEmpty());
}

}  // namespace
}  // namespace zv
