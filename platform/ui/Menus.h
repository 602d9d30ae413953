#pragma once
// Popup menus and their items. A form's popup menu (TForm::SetPopupMenu) and a control's
// (TControlBase::SetPopupMenu) give their shortcuts to the keys pressed in the form (see
// Forms.h): the base forms mirror their buttons this way ("&Novo" on Ins clicks B_Novo).
//
//   PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
//   Novo1 = PopupMenu1->Add("Novo1", "&Novo", TextToShortCut("Ins"));
//   Novo1->OnClick = [this](TObject *) { B_Novo->Click(); };
//   SetPopupMenu(PopupMenu1);
#include "UiTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;

class TMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TMenuItem(QObject *AOwner = nullptr, const QString &Name = {},
                       const QString &Caption = {}, TShortCut ShortCut = scNone);
    ~TMenuItem() override;

    QString Name() const { return objectName(); }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TShortCut ShortCut() const { return m_shortCut; }
    void SetShortCut(TShortCut shortCut);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint) { m_hint = hint; }
    bool IsLine() const { return m_caption == QLatin1String("-"); }
    int Tag = 0;

    TNotifyEvent OnClick;
    // Runs OnClick when the item is enabled; exceptions reach the caller.
    virtual void Click();

    // --- sub-items ---
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);
    int Count() const { return int(m_items.size()); }
    TMenuItem *Items(int index) const;
    TMenuItem *ParentItem() const { return m_parentItem.data(); }
    // The item (this one or below) with the shortcut; nullptr when none.
    TMenuItem *FindShortCut(TShortCut shortCut);

    // The Qt action that shows the item in a menu.
    QAction *Action() const { return m_action; }

private:
    QAction *m_action;
    QString m_caption, m_hint;
    TShortCut m_shortCut = scNone;
    bool m_enabled = true, m_visible = true, m_checked = false;
    QList<QPointer<TMenuItem>> m_items;
    QPointer<TMenuItem> m_parentItem;
};

class TPopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject *AOwner = nullptr, const QString &Name = {});
    ~TPopupMenu() override;

    QString Name() const { return objectName(); }
    TMenuItem *Items() const { return m_root; }
    // Adds an item to the root: a named item with caption and shortcut ("-" for a line).
    TMenuItem *Add(const QString &name, const QString &caption, TShortCut shortCut = scNone);

    // The item with `shortCut` when it and its parents are enabled; nullptr otherwise.
    TMenuItem *ShortCutItem(TShortCut shortCut) const;
    // Shows the menu at a screen position (returns at once; an item chosen later clicks).
    void Popup(int X, int Y);
    bool AutoPopup = true;  // on a right click of the control or form it belongs to
    TNotifyEvent OnPopup;
    int Tag = 0;

private:
    TMenuItem *m_root;
    QPointer<QMenu> m_menu;
};
