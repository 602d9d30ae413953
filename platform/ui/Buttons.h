#pragma once
// Speed buttons (tool-bar buttons that never take the focus, so clicking one runs no exit of
// the active control) and bitmap buttons (buttons with a kind that sets caption and result).
#include "StdCtrls.h"

#include <QToolButton>

class QBoxLayout;

class TSpeedButton : public QToolButton, public TControlBase {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *AParent = nullptr, const QString &Name = {},
                          const QString &Caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // Buttons of a group (GroupIndex > 0) stay down like radio buttons; Down reads/sets it.
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    bool AllowAllUp = false;
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }

private:
    int m_groupIndex = 0;
};

// A button row's next speed button: named, captioned and hinted, added at the row's end and stored
// in `b` (the form's member) as well as returned.
TSpeedButton *BotaoNaBarra(TSpeedButton *&b, QWidget *pai, QBoxLayout *barra, const char *nome, const char *texto,
                           const char *dica = "");

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                   bkIgnore, bkAll };

class TBitBtn : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
    TBitBtnKind Kind() const { return m_kind; }
    // bkOK..bkAll give the button its modal result (and a caption when it has none).
    void SetKind(TBitBtnKind kind);

private:
    TBitBtnKind m_kind = bkCustom;
};
