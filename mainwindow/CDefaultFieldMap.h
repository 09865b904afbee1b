#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "PictureFields.h"

class QWidget;

namespace zv {

class CDataDefault;

// Where a field of the picture window lies: the form itself or one of its four detail pages.
enum class EFieldPlace { Form, General, General2, Technical, Digital };

// How a default value is shown in its field and taken back from it.
enum class EDefaultFieldKind {
    Text,         // the text as it is
    Combo,        // selected by item data
    Check,        // ticked for a set flag
    Date,         // day number as date text; unset -1
    Time,         // seconds of the day as time text; unset -1
    Coordinate,   // "%0.8f"; unset -10000000000
    Height,       // "%0.2f"; unset -10000000000
    Aperture,     // "%0.1f" above 0; unset -1
    ShutterTime,  // as the Technical page shows it, above 0; unset -1
    Correction,   // "%0.2f" unless within 0.00001 of 0; unset 0
    WholeNumber,  // "%d" above 0; unset -1
};

// The values in the fields of the picture window, reached by place and control id.
class IDefaultFieldAccess {
  public:
    virtual ~IDefaultFieldAccess() = default;
    virtual QString Text(EFieldPlace place, int id) const = 0;
    virtual void SetText(EFieldPlace place, int id, const QString& text) = 0;
    // The item data of the selected entry, -1 without a selection.
    virtual int ComboData(EFieldPlace place, int id) const = 0;
    virtual void SelectComboData(EFieldPlace place, int id, int data) = 0;
    virtual bool Checked(EFieldPlace place, int id) const = 0;
    virtual void SetChecked(EFieldPlace place, int id, bool checked) = 0;
};

// Field access over the controls of a window: line and text edits, combo boxes and check boxes found by
// a lookup of place and id. Missing controls read as empty and ignore values.
class CWidgetFieldAccess : public IDefaultFieldAccess {
  public:
    using Lookup = std::function<QWidget*(EFieldPlace place, int id)>;
    explicit CWidgetFieldAccess(Lookup lookup) : m_lookup(std::move(lookup)) {}

    QString Text(EFieldPlace place, int id) const override;
    void SetText(EFieldPlace place, int id, const QString& text) override;
    int ComboData(EFieldPlace place, int id) const override;
    void SelectComboData(EFieldPlace place, int id, int data) override;
    bool Checked(EFieldPlace place, int id) const override;
    void SetChecked(EFieldPlace place, int id, bool checked) override;

  private:
    Lookup m_lookup;
};

// Which picture default value is shown in which field of the picture window. Each field stands for its
// own column: the storage place field ("Aufbewahrung:") shows the Standort default.
class CDefaultFieldMap {
  public:
    struct Field {
        EPictureField field;  // its row of the picture field table names the CDataDefault element
        EFieldPlace place;
        int controlId;
        EDefaultFieldKind kind;

        QString Element() const { return PictureFields::Get(field).DefaultElement(); }
    };

    static const std::vector<Field>& Fields();

    // Puts every mapped default value into its field.
    static void ApplyToFields(const CDataDefault& defaults, IDefaultFieldAccess& fields);
    // Sets every mapped default value from its field; values without a field stay.
    static void TakeFromFields(const IDefaultFieldAccess& fields, CDataDefault& defaults);

    // The text a field shows for a value of its kind (not for Text, Combo and Check).
    static QString FormatValue(EDefaultFieldKind kind, double value);
    // The value a field's text gives (not for Text, Combo and Check).
    static double ParseValue(EDefaultFieldKind kind, const QString& text);
};

}  // namespace zv
