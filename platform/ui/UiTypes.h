#pragma once
// Basic vocabulary of the screen layer: modal results, message-box kinds and buttons, event
// signatures, key codes, shift states and colours, with the values of the original platform so
// that screen code reads as its rules are written (`if (Key == VK_F3)`, `== mrYes`).
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <type_traits>

class QObject;
class QWidget;

using TObject = QObject;

// ---- Modal results ----------------------------------------------------------------------------
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

// ---- Message dialogs ---------------------------------------------------------------------------
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons appear in a message dialog.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll, mbHelp, mbClose };

// A set of the values of a small enumeration, as the original's `set of`:
// `TMsgDlgButtons{mbYes, mbNo}`, `Options << ofAllowMultiSelect`, `Options.contains(...)`.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= bit(v);
    }
    constexpr bool contains(E v) const { return m_bits & bit(v); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TSet operator+(TSet o) const { return fromBits(m_bits | o.m_bits); }
    constexpr TSet operator-(TSet o) const { return fromBits(m_bits & ~o.m_bits); }
    constexpr TSet operator*(TSet o) const { return fromBits(m_bits & o.m_bits); }
    // Include / exclude in place, as `Options << ofAllowMultiSelect;` reads in the original.
    constexpr TSet &operator<<(E v) { m_bits |= bit(v); return *this; }
    constexpr TSet &operator>>(E v) { m_bits &= ~bit(v); return *this; }
    constexpr bool operator==(const TSet &) const = default;

private:
    static constexpr quint64 bit(E v) { return quint64(1) << unsigned(v); }
    static constexpr TSet fromBits(quint64 bits)
    {
        TSet s;
        s.m_bits = bits;
        return s;
    }
    quint64 m_bits = 0;
};

using TMsgDlgButtons = TSet<TMsgDlgBtn>;

constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// The modal result a message-dialog button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);

// ---- Forms ------------------------------------------------------------------------------------
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// ---- Keys --------------------------------------------------------------------------------------
// Shift state of a key or mouse event.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

// Virtual key codes as the key events report them. Letters and digits are their upper-case
// character codes ('A' = 65, '0' = 48).
using WORD = quint16;
constexpr WORD VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
               VK_MENU = 18, VK_PAUSE = 19, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
               VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
               VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_MULTIPLY = 106, VK_ADD = 107,
               VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_F2 = 113,
               VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118, VK_F8 = 119,
               VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123;

// A menu shortcut: virtual key plus the modifier bits below (Ctrl+S is scCtrl + 'S').
using TShortCut = quint16;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
constexpr TShortCut ShortCut(WORD key, TShiftState shift)
{
    return TShortCut(key | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) |
                     ((shift & ssAlt) ? scAlt : 0));
}
// "Ins", "Alt+Enter", "Ctrl+Del", "Ctrl+F", "Esc", "Alt+F4", "F3": the names menu items show.
// Returns scNone for a text it does not know.
TShortCut TextToShortCut(const QString &text);
QString ShortCutToText(TShortCut shortCut);

// ---- Colours -----------------------------------------------------------------------------------
// A colour as the original stores it: 0x00BBGGRR for a fixed colour, 0xFF0000nn for the system
// colour nn (window, button face, menu, ...), painted from the widget palette.
using TColor = quint32;
constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                 clMedGray = 0xA4A0A0;
constexpr TColor clScrollBar = 0xFF000000, clBackground = 0xFF000001, clMenu = 0xFF000004,
                 clWindow = 0xFF000005, clWindowText = 0xFF000008, clMenuText = 0xFF000007,
                 clBtnFace = 0xFF00000F, clBtnShadow = 0xFF000010, clGrayText = 0xFF000011,
                 clBtnText = 0xFF000012, clHighlight = 0xFF00000D, clHighlightText = 0xFF00000E,
                 clInfoBk = 0xFF000018, clInfoText = 0xFF000017, clDefault = 0x20000000,
                 clNone = 0x1FFFFFFF;

// ---- Events ------------------------------------------------------------------------------------
// Event slots hold a callable; an empty slot means "no handler". Handlers bound to the slots of
// forms and controls run through the handler wrapper (Handlers.h) when Qt delivers the event.
using TNotifyEvent = std::function<void(TObject *Sender)>;
using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;
using TKeyEvent = std::function<void(TObject *Sender, WORD &Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;

// Binds a member function as a handler: `B_Grava->OnClick = Handler(this, &TF_X::B_GravaClick);`
// A handler declared in a base class binds the same way (virtual handlers dispatch as usual).
template <class Obj, class Cls, class Ret, class... Args>
auto Handler(Obj *object, Ret (Cls::*method)(Args...))
{
    static_assert(std::is_base_of_v<Cls, Obj>, "the handler must be a member of the object's class");
    return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
}
