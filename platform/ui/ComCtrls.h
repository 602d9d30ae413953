#pragma once
// Page controls with their tab sheets, tool bars and progress bars.
//
//   TPageControl  OnChanging (AllowChange may refuse) and OnChange when the user picks another
//                 tab; setting ActivePage from the program fires neither.
//   TToolBar      controls created on it line up left to right, buttons ButtonWidth x
//                 ButtonHeight (70 x 26 unless set).
#include "Buttons.h"
#include "Controls.h"

#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>

class QHBoxLayout;
class TTabSheet;

using TTabChangingEvent = std::function<void(TObject *Sender, bool &AllowChange)>;

class TPageControl : public QTabWidget, public TControlBase {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *AParent = nullptr, const QString &Name = {});

    int PageCount() const { return count(); }
    TTabSheet *Pages(int index) const;
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);
    TTabChangingEvent OnChanging;
    bool IsContainer() const override { return true; }
    bool ClickOnMouseRelease() const override { return false; }
    TColor DefaultColor() const override { return clBtnFace; }
    // Wide enough for every tab that can be chosen, whole, when they fit the screen side by side:
    // a tab past the end of the bar is found only by the arrows, and a clerk does not look there.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int LarguraDasAbas() const;
    friend class TTabSheet;
    int m_settingPage = 0;
};

class TTabSheet : public QWidget, public TControlBase {
    Q_OBJECT
public:
    // Adds itself as the last page of `pageControl`.
    explicit TTabSheet(TPageControl *pageControl, const QString &Name = {},
                       const QString &Caption = {});

    TPageControl *PageControl() const { return m_pageControl; }
    QString Caption() const;
    void SetCaption(const QString &caption);
    // A hidden tab keeps its page; it cannot be chosen.
    bool TabVisible() const;
    void SetTabVisible(bool visible);
    int PageIndex() const;
    bool IsContainer() const override { return true; }
    TColor DefaultColor() const override { return clBtnFace; }

private:
    TPageControl *m_pageControl;
};

class TToolBar : public QWidget, public TControlBase {
    Q_OBJECT
public:
    explicit TToolBar(QWidget *AParent = nullptr, const QString &Name = {});

    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int width);
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int height);
    bool IsContainer() const override { return true; }
    void ChildControlCreated(QWidget *child) override;
    TColor DefaultColor() const override { return clBtnFace; }

private:
    void SizeButton(QWidget *button);
    QHBoxLayout *m_layout;
    int m_buttonWidth = 70;
    int m_buttonHeight = 26;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A button of a tool bar; as a separator or divider it is a gap or a line that does nothing.
class TToolButton : public TSpeedButton {
    Q_OBJECT
public:
    explicit TToolButton(QWidget *AParent = nullptr, const QString &Name = {},
                         const QString &Caption = {});
    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle style);

private:
    TToolButtonStyle m_style = tbsButton;
};

class TProgressBar : public QProgressBar, public TControlBase {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *AParent = nullptr, const QString &Name = {});
    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
    int Min() const { return minimum(); }
    void SetMin(int min) { setMinimum(min); }
    int Max() const { return maximum(); }
    void SetMax(int max) { setMaximum(max); }
    int Step = 10;
    void StepIt() { setValue(qMin(maximum(), value() + Step)); }
    void StepBy(int delta) { setValue(qMin(maximum(), value() + delta)); }
    TColor DefaultColor() const override { return clBtnFace; }
};
