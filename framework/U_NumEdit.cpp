#include "U_NumEdit.h"

#include "Exceptions.h"
#include "Format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

Qt::Alignment AlinhamentoQt(TAlignment a)
{
    switch (a) {
    case taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}

}  // namespace

TNumEdit::TNumEdit(QWidget *AParent, const QString &Name) : TEdit(AParent, Name)
{
    setAlignment(AlinhamentoQt(m_alignment));
}

// ---- value ------------------------------------------------------------------------------------

double TNumEdit::Value() const
{
    const QString texto = text();
    if (!Name().isEmpty() && texto == Name())
        return 0;
    QString numero = QStringLiteral("0");
    bool separador = false;
    for (QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            numero += c;
        else if (c == DecimalSeparator && !separador) {
            numero += c;
            separador = true;
        }
    }
    if (numero.endsWith(DecimalSeparator))
        numero += QLatin1Char('0');
    double valor = StrToFloatDef(numero, 0);
    if (valor != 0 && texto.startsWith(QLatin1Char('-')))
        valor = -valor;
    return valor;
}

QString TNumEdit::TextoValor(double value, bool separadores) const
{
    QString mascara = separadores ? QStringLiteral(",0") : QStringLiteral("0");
    if (m_decimals > 0)
        mascara += QLatin1Char('.') + QString(m_decimals, QLatin1Char('0'));
    return FormatFloat(mascara, value);
}

void TNumEdit::SetValue(double value)
{
    setText(TextoValor(value, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals)
{
    const double valor = Value();
    m_decimals = qBound(0, decimals, 255);
    SetValue(valor);
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

void TNumEdit::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    setAlignment(AlinhamentoQt(alignment));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::DisplayText() const { return TextoValor(Value(), m_showSeparator); }

void TNumEdit::Bipe() { QApplication::beep(); }

// ---- keys ---------------------------------------------------------------------------------------

bool TNumEdit::TudoSelecionado() const { return selectedText().size() == text().size(); }

int TNumEdit::Cursor() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TNumEdit::Digita(QKeyEvent *event, QChar ch)
{
    if (ch == event->text().front()) {
        TEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent trocada(event->type(), event->key(), event->modifiers(), QString(ch), event->isAutoRepeat(),
                      ushort(event->count()));
    TEdit::keyPressEvent(&trocada);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const QString digitado = event->text();
    // Keys that type nothing (arrows, Home, End, Delete) are the edit's own.
    if (digitado.size() != 1 || event->key() == Qt::Key_Delete) {
        TEdit::keyPressEvent(event);
        return;
    }
    QChar ch = digitado.front();
    const bool controle = event->modifiers() & Qt::ControlModifier;
    const bool copiaColaCorta = controle && (event->key() == Qt::Key_C || event->key() == Qt::Key_V ||
                                             event->key() == Qt::Key_X);
    const bool retrocesso = event->key() == Qt::Key_Backspace;
    if (!controle && (ch == QLatin1Char(',') || ch == QLatin1Char('.')))
        ch = DecimalSeparator;

    const bool separador = !controle && ch == DecimalSeparator;
    const bool sinal = !controle && ch == QLatin1Char('-');
    const bool digito = !controle && ch.isDigit() && ch.unicode() < 128;
    bool permitida = digito || sinal || separador || copiaColaCorta || retrocesso;
    if (permitida && Value() < 0 && Cursor() == 0 && !hasSelectedText() && !sinal)
        permitida = false;  // nothing goes in front of the sign
    if (separador && m_decimals == 0)
        permitida = false;
    if (!permitida) {
        Bipe();
        event->accept();
        return;
    }

    QString texto = text();
    const int cursor = Cursor();
    if (sinal) {
        if (TudoSelecionado()) {
            Digita(event, ch);
            return;
        }
        const double valor = Value();
        if (valor > 0) {
            setText(QLatin1Char('-') + texto);
            setCursorPosition(cursor + 1);
        } else if (valor < 0) {
            setText(texto.mid(1));
            setCursorPosition(qMax(0, cursor - 1));
        }
        event->accept();
        return;
    }
    if (separador) {
        const int posicao = texto.indexOf(DecimalSeparator);
        if (posicao >= 0 && !TudoSelecionado()) {
            setCursorPosition(posicao + 1);
            event->accept();
            return;
        }
        if (!TudoSelecionado() && texto.size() - cursor > m_decimals) {
            setText(texto.left(cursor + m_decimals));
            setCursorPosition(cursor);
        }
        Digita(event, ch);
        return;
    }
    const int posicao = texto.indexOf(DecimalSeparator);
    if (posicao >= 0 && cursor > posicao && !hasSelectedText() && texto.size() - posicao - 1 >= m_decimals) {
        if (cursor < texto.size()) {
            setText(texto.left(texto.size() - 1));
            setCursorPosition(cursor);
        } else if (!retrocesso) {
            Bipe();
            event->accept();
            return;
        }
    }
    Digita(event, ch);
}

// ---- focus and painting ---------------------------------------------------------------------------

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    TEdit::focusInEvent(event);
    setText(TextoValor(Value(), false));
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    const bool tinhaFoco = hasFocus();
    TEdit::mousePressEvent(event);
    if (!tinhaFoco)
        selectAll();
}

void TNumEdit::DoExit()
{
    if (m_minValue != 0 || m_maxValue != 0) {
        const double valor = Value();
        if (valor > m_maxValue || valor < m_minValue) {
            if (OnOutOfRange) {
                TNotifyEvent fora = OnOutOfRange;
                fora(this);
            } else {
                Bipe();
            }
            selectAll();
            Abort();
        }
    }
    update();
    TEdit::DoExit();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        TEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcao, &p, this);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this);
    const QMargins margens = textMargins();
    area = area.marginsRemoved(margens).adjusted(2, 0, -2, 0);
    if (m_alignment == taRightJustify)
        area.adjust(0, 0, -1, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(area, int(AlinhamentoQt(m_alignment)), DisplayText());
}
