/*
 * Keeps grouped speed buttons in step, gives bitmap buttons the result and caption of their kind,
 * and adds buttons to a row. A click first settles which button of the group is down and then runs
 * Click, so the handler sees the final state. No list of a group is kept: SetDown looks for its
 * members among the parent's children.
 */
#include "Buttons.h"

#include <QBoxLayout>

#include "Handlers.h"

TSpeedButton::TSpeedButton(QWidget *AParent, const QString &Name, const QString &Caption)
    : QToolButton(AParent), TControlBase(this)
{
    setText(Caption);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    InitControl(Name);
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_groupIndex > 0) {
            // Qt has already toggled the button when clicked arrives, so unchecked here means the
            // user pressed the one that was down.
            if (!AllowAllUp && !isChecked())
                setChecked(true);  // the down button of a group stays down
            if (isChecked())
                SetDown(true);
        }
        erp::ui::RunGuarded(this, [this] { Click(); });
    });
}

void TSpeedButton::SetGroupIndex(int index)
{
    m_groupIndex = index;
    setCheckable(index > 0);
}

void TSpeedButton::SetDown(bool down)
{
    if (m_groupIndex <= 0)
        return;
    setChecked(down);
    if (down && parentWidget()) {
        // Only children of the same parent count, so equal group numbers on two panels are
        // separate groups.
        for (QObject *o : parentWidget()->children()) {
            auto *other = qobject_cast<TSpeedButton *>(o);
            if (other && other != this && other->m_groupIndex == m_groupIndex)
                other->setChecked(false);
        }
    }
}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    m_kind = kind;
    struct K {
        TModalResult result;
        const char *caption;
    };
    // Indexed by the kind, so the order must follow TBitBtnKind: bkClose is 6 and gets the seventh
    // entry.
    static const K kinds[] = {{mrNone, ""},       {mrOk, "OK"},        {mrCancel, "Cancela"},
                              {mrNone, "&Ajuda"}, {mrYes, "&Sim"},     {mrNo, "&Não"},
                              {mrNone, "&Fechar"}, {mrAbort, "Abortar"}, {mrRetry, "&Repetir"},
                              {mrIgnore, "&Ignorar"}, {mrAll, "&Todos"}};
    const K &k = kinds[kind];
    ModalResult = k.result;
    if (text().isEmpty())
        setText(QString::fromUtf8(k.caption));
}

TSpeedButton *BotaoNaBarra(TSpeedButton *&b, QWidget *pai, QBoxLayout *barra, const char *nome, const char *texto,
                           const char *dica)
{
    b = new TSpeedButton(pai, QString::fromLatin1(nome), QString::fromUtf8(texto));
    b->SetHint(QString::fromUtf8(dica));
    barra->addWidget(b);
    return b;
}
