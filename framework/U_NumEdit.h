#pragma once
// TNumEdit: a one-line edit for amounts. The user types digits, one decimal separator and a
// sign; without the focus the control shows the value with Decimals decimals (and thousands
// separators when ShowSeparator), aligned as Alignment says; leaving it with a value outside
// [MinValue, MaxValue] is refused (no range when both are 0).
//
//   Valor = new TNumEdit(Panel1, "Valor");
//   Valor->SetDecimals(2);
//   Valor->SetMinValue(0); Valor->SetMaxValue(100);
//   Valor->OnOutOfRange = [](TObject *) { MessageDlg("Informe de 0 a 100", mtWarning, {mbOK}); };
//   double v = Valor->Value();
//
// The value is not stored: it is read from the text each time (see Value).
#include "DBGrids.h"  // TAlignment
#include "StdCtrls.h"

class TNumEdit : public TEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *AParent = nullptr, const QString &Name = {});

    // The text read as a number: "0" followed by every digit and the first decimal separator
    // (",") of the text, everything else ignored; negative when the text begins with "-" and
    // the number is not 0. "1,2,3" reads 1.23; a text without digits reads 0.
    double Value() const;
    // The text becomes the value with Decimals decimals and no thousands separators (all of it
    // selected while the control has the focus).
    void SetValue(double value);

    int Decimals() const { return m_decimals; }
    // Re-writes the current value with the new number of decimals.
    void SetDecimals(int decimals);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    // Called when the control is left with a value out of range (a beep when empty); the exit
    // is refused either way.
    TNotifyEvent OnOutOfRange;

    // What the control paints without the focus: the value with Decimals decimals, with
    // thousands separators when ShowSeparator.
    QString DisplayText() const;

    void DoExit() override;

protected:
    // The refusal sound of a dropped key or a refused exit.
    virtual void Bipe();
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString TextoValor(double value, bool separadores) const;
    void Digita(QKeyEvent *event, QChar ch);
    bool TudoSelecionado() const;
    int Cursor() const;

    TAlignment m_alignment = taRightJustify;
    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
};
