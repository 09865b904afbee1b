// Template texts and fonts from an archive laid out by the print engine: headings with tab marks, footers
// with tokens, wrapped field texts, font heights and field geometry. Every job must end within its pages.
#include <cstdint>
#include <cstdlib>

#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstDataBase.h"
#include "FuzzSupport.h"
#include "IPrintSurface.h"
#include "PrintDriver.h"

using namespace zv;

namespace {

// An A4 page at 10 units per mm with fixed metrics: characters 10 units wide, texts as high as their font.
class FixedSurface final : public IPrintSurface {
  public:
    QRect DrawRect() const override { return QRect(0, 0, 2100, 2970); }
    int WidthMm() const override { return 210; }
    int HeightMm() const override { return 297; }
    int Dpi() const override { return 254; }
    void SelectFont(const LogFontData& font) override {
        m_height = font.height == INT32_MIN ? INT32_MAX : std::abs(font.height);
    }
    QSize TextExtent(const QString& text) override {
        return QSize(10 * static_cast<int>(text.size()), m_height);
    }
    void DrawText(int, int, const QString&, TextAlign, TextEdge) override {}
    void DrawRule(int, int, int, int) override {}
    void DrawImage(const QRect&, const QImage&) override {}
    void SetClip(const QRect&) override {}
    void ResetClip() override {}

  private:
    int m_height = 0;
};

// The input cut into pieces at zero bytes: the first holds numbers, the others texts.
class FuzzSource final : public CLstDataBase {
  public:
    explicit FuzzSource(const QByteArray& bytes) {
        const QList<QByteArray> pieces = bytes.split('\0');
        m_numbers = pieces.value(0);
        for (qsizetype i = 1; i < pieces.size(); ++i) m_texts << QString::fromUtf8(pieces[i]);
        LogFontData::FromBytes(m_numbers.leftJustified(LogFontData::kSize, '\0'), &m_font);
    }
    int GetFieldType() override { return Number(m_field); }
    int GetFieldStart() override { return static_cast<std::int8_t>(Number(m_field + 8)); }
    int GetFieldWidth() override { return Number(m_field + 16); }
    QString GetFieldHeading() override { return Text(m_field); }
    int GetFieldKind() override { return Number(m_field + 24) % 3; }
    QString GetTitle() override { return Text(10); }
    QString GetFooterLeft() override { return Text(11); }
    QString GetFooterRight() override { return Text(12); }
    bool HasPageHeader() override { return Number(30) % 2 == 1; }
    QString GetHeaderLeft() override { return Text(13); }
    LogFontData GetLineFont() override { return m_font; }
    int GetLayoutMode() override { return Number(31) % 3; }
    int GetImagesPerRow() override { return static_cast<std::int8_t>(Number(32)); }
    bool IsSingleLineText() override { return Number(33) % 2 == 1; }
    bool FirstField() override {
        m_field = 0;
        return true;
    }
    bool NextField() override { return ++m_field < 4; }
    bool FirstRecord() override {
        m_record = 0;
        return true;
    }
    bool NextRecord() override { return ++m_record < Number(34) % 40; }
    QString GetFieldText(int type) override { return Text(14 + (type + m_record) % 6); }
    bool FirstFieldValue(int type) override { return !GetFieldText(type).isEmpty(); }
    QString GetPictureCaption() override { return Text(20); }

  private:
    int Number(int index) const {
        return index < m_numbers.size() ? static_cast<std::uint8_t>(m_numbers.at(index)) : 0;
    }
    QString Text(int index) const { return m_texts.value(index % std::max<qsizetype>(1, m_texts.size())); }

    QByteArray m_numbers;
    QStringList m_texts;
    LogFontData m_font;
    int m_field = 0;
    int m_record = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSource source(fuzz::Bytes(data, size));
    CGdPictureImaging imaging;
    CLstBase engine(imaging);
    engine.BuildLayout(source);
    FixedSurface surface;
    // Every page prints at least one step of a record (at most 40 records of 4 fields): a job that goes on
    // beyond that never ends.
    if (RunPageLoop(surface, engine, 1, 0xFFFF, [] {}) > 200) __builtin_trap();
    return 0;
}
