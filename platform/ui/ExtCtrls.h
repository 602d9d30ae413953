#pragma once
// Panels, bevels, radio groups and timers.
//
//   TRadioGroup  OnClick whenever ItemIndex changes, by the user or by the program (as in the
//                original). Items fill the columns top to bottom.
//   TTimer       OnTimer every Interval ms while Enabled (on from creation), inside the
//                handler wrapper.
#include "Controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QObject>

class QButtonGroup;
class QGridLayout;
class QTimer;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public QFrame, public TControlBase {
    Q_OBJECT
public:
    explicit TPanel(QWidget *AParent = nullptr, const QString &Name = {},
                    const QString &Caption = {});

    // Shown centred when not empty.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);
    bool IsContainer() const override { return true; }
    TColor DefaultColor() const override { return clBtnFace; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void ApplyColor(TColor color) override;

private:
    QString m_caption;
    TBevelCut m_bevelOuter = bvRaised;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public QFrame, public TControlBase {
    Q_OBJECT
public:
    explicit TBevel(QWidget *AParent = nullptr, const QString &Name = {},
                    TBevelShape Shape = bsBox);
    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);
    TColor DefaultColor() const override { return clBtnFace; }

private:
    TBevelShape m_shape = bsBox;
};

class TRadioGroup : public QGroupBox, public TControlBase {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *AParent = nullptr, const QString &Name = {},
                         const QString &Caption = {});
    ~TRadioGroup() override;

    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
    TStrings *const Items;
    int ItemIndex() const { return m_itemIndex; }
    // -1 unchecks all.
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    // The radio button of item `index` (nullptr when out of range).
    QAbstractButton *Buttons(int index) const;

    bool HasChildControls() const override { return true; }
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }

protected:
    // Item texts changed: rebuilds the buttons (ItemIndex kept when still in range).
    void SetItemTexts(const QStringList &items);
    QStringList ItemTexts() const { return m_items; }
    // The item changed (user or program); OnClick by default.
    virtual void ItemIndexChanged();

private:
    void Layout();
    QStringList m_items;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_updating = false;
};

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *AOwner = nullptr, const QString &Name = {});

    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    TNotifyEvent OnTimer;
    int Tag = 0;

private:
    void Update();
    QTimer *m_timer;
    int m_interval = 1000;
    bool m_enabled = true;
};
