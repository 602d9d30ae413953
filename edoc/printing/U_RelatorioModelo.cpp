// Report templates stored as data: read once, drawn page by page.
#include "U_RelatorioModelo.h"

#include "Exceptions.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_Relatorio_Default.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace edoc::modelo {

namespace {

// Templates give millimetres and the painter works in report units: at 96 units per inch, 10 mm
// become about 37.8 units.
constexpr double kUnidadesPorMm = erp::relatorio::kUnidadesPorPolegada / 25.4;

// Paper forms shared by the whole process, created on first use. The keys are trimmed and in upper
// case, so each access has to normalise the name in the same way.
QHash<QString, QSizeF> &formularios()
{
    static QHash<QString, QSizeF> f;  // upper-case name -> millimetres
    return f;
}

QString &formularioSelecionado()
{
    static QString nome;
    return nome;
}

// Group 1 is the pipeline or, without a dot, the column; group 2 is the column after the dot.
// Braces that do not fit the pattern, such as "{1}" or "{A.B.C}", are no placeholder and print as
// they stand.
const QRegularExpression &campoRe()
{
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?:\\.([A-Za-z_][A-Za-z0-9_]*))?\\}"));
    return re;
}

// Position of the column regardless of case, or -1. ConfereCampos turns the -1 into an error while
// the template is loaded.
int indiceColuna(const TPipeline &p, const QString &coluna)
{
    for (int i = 0; i < p.colunas.size(); ++i)
        if (p.colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Accepts a decimal comma or point: "12,5" gives 12.5. A thousands separator is refused, since
// "1.234,5" becomes "1.234.5", which is no number.
double numero(const QString &s, int linha)
{
    bool ok = false;
    const double v = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Modelo de relatório: número inválido \"%1\" na linha %2.").arg(s).arg(linha));
    return v;
}

}  // namespace

// Copies the whole data set as text, so the result no longer depends on the query. The cursor is
// moved through all rows and left on the first one; a query without rows still yields its column
// names, which the template check needs.
TPipeline TPipeline::DeDataSet(const QString &nome, TDataSet &dados)
{
    TPipeline p;
    p.nome = nome;
    for (int i = 0; i < dados.FieldCount(); ++i)
        p.colunas << dados.Fields[i]->FieldName();
    for (dados.First(); !dados.Eof(); dados.Next()) {
        QStringList linha;
        for (int i = 0; i < dados.FieldCount(); ++i)
            linha << dados.Fields[i]->AsString();
        p.linhas << linha;
    }
    dados.First();
    return p;
}

// Converts centimetres to millimetres, so 18 by 18 is stored as 180 by 180, and makes this form
// the selected one, also when it only replaces an earlier definition.
void SetCustomForm(const QString &FormName, int ax, int ay)
{
    formularios().insert(FormName.trimmed().toUpper(), QSizeF(ax * 10.0, ay * 10.0));
    formularioSelecionado() = FormName.trimmed();
}

// Leaves `tamanho` untouched when the form is unknown; the constructor relies on this to keep A4.
// With nullptr it only tells whether the form exists.
bool FormularioDefinido(const QString &FormName, QPageSize *tamanho)
{
    const auto it = formularios().constFind(FormName.trimmed().toUpper());
    if (it == formularios().constEnd())
        return false;
    // ExactMatch keeps the given measures instead of letting Qt snap them to a standard size that
    // is close.
    if (tamanho)
        *tamanho = QPageSize(it.value(), QPageSize::Millimeter, FormName.trimmed(), QPageSize::ExactMatch);
    return true;
}

int QuantidadeFormularios() { return int(formularios().size()); }

TRelatorioModelo::TRelatorioModelo(const QString &nome, const QString &modelo, QList<TPipeline> pipelines)
    : m_nome(nome), m_pipelines(std::move(pipelines)), m_tamanho(QPageSize::A4)
{
    // Without a paper of its own the report takes the printer's selected form.
    if (!formularioSelecionado().isEmpty())
        FormularioDefinido(formularioSelecionado(), &m_tamanho);
    // Font 0 is the default of 9 points for elements placed before any FONTE. Each element keeps
    // the index of the font last added, so a later FONTE does not change earlier elements.
    m_fontes << Fonte{};
    // The open band, or nullptr outside one. It points into m_detalhes, which must not grow while
    // the pointer is in use; refusing nested bands guarantees that.
    Detalhe *detalhe = nullptr;
    const QStringList linhas = modelo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int n = 0; n < linhas.size(); ++n) {
        const int numeroLinha = n + 1;
        const QString linha = linhas.at(n).trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        const QStringList t = linha.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString cmd = t.first().toUpper();
        // Counts the command word too: exige(3) asks for the command and two values. It has to run
        // before the values are taken with at().
        auto exige = [&](int n) {
            if (t.size() < n)
                throw Exception(QStringLiteral("Modelo de relatório: faltam valores na linha %1 (%2).").arg(numeroLinha).arg(linha));
        };
        // The text after the first `campos` words, spacing kept.
        auto resto = [&](int campos) {
            static const QRegularExpression palavra(QStringLiteral("^\\s*\\S+"));
            QString r = linha;
            for (int i = 0; i < campos; ++i)
                r.remove(palavra);
            // Drops only the single separator after the last removed word, so further leading
            // spaces of the text survive: "TEXTO 10 12  Nota" prints " Nota".
            return r.mid(1);
        };
        if (cmd == QLatin1String("PAGINA")) {
            exige(2);
            // With a third word both values are read as width and height in millimetres. A single
            // word is looked up among the defined forms first, then among A4, A5 and CARTA, so a
            // defined form of the same name wins.
            if (t.size() >= 3) {
                m_tamanho = QPageSize(QSizeF(numero(t.at(1), numeroLinha), numero(t.at(2), numeroLinha)), QPageSize::Millimeter,
                                      QString(), QPageSize::ExactMatch);
            } else if (!FormularioDefinido(t.at(1), &m_tamanho)) {
                const QPageSize::PageSizeId id = t.at(1).toUpper() == QLatin1String("A4")      ? QPageSize::A4
                                                 : t.at(1).toUpper() == QLatin1String("A5")    ? QPageSize::A5
                                                 : t.at(1).toUpper() == QLatin1String("CARTA") ? QPageSize::Letter
                                                                                               : QPageSize::Custom;
                // Custom stands here for "no such name" and is never used as a size.
                if (id == QPageSize::Custom)
                    throw Exception(QStringLiteral("O formulário \"%1\" não está definido na impressora.").arg(t.at(1)));
                m_tamanho = QPageSize(id);
            }
        } else if (cmd == QLatin1String("FONTE")) {
            exige(2);
            Fonte f;
            f.pontos = numero(t.at(1), numeroLinha);
            for (int i = 2; i < t.size(); ++i) {
                f.negrito |= t.at(i).toUpper() == QLatin1String("NEGRITO");
                f.italico |= t.at(i).toUpper() == QLatin1String("ITALICO");
            }
            m_fontes << f;
        } else if (cmd == QLatin1String("TEXTO") || cmd == QLatin1String("DIREITA") || cmd == QLatin1String("LINHA")
                   || cmd == QLatin1String("CAIXA")) {
            Elemento e;
            // Index of the font in force at this line.
            e.fonte = int(m_fontes.size()) - 1;
            if (cmd == QLatin1String("TEXTO") || cmd == QLatin1String("DIREITA")) {
                exige(3);
                e.tipo = cmd == QLatin1String("TEXTO") ? Tipo::Texto : Tipo::Direita;
                e.texto = resto(3);
                // Placeholders are checked while loading, so Preenche can index pipelines and
                // columns without further tests. Outside a band a bare column belongs to pipeline
                // 0.
                ConfereCampos(e.texto, detalhe ? detalhe->pipeline : 0, numeroLinha);
            } else {
                exige(5);
                e.tipo = cmd == QLatin1String("LINHA") ? Tipo::Linha : Tipo::Caixa;
                // For CAIXA these are width and height; for LINHA they are the x and y of the end
                // point, and Desenha treats them accordingly.
                e.w = numero(t.at(3), numeroLinha);
                e.h = numero(t.at(4), numeroLinha);
            }
            e.x = numero(t.at(1), numeroLinha);
            e.y = numero(t.at(2), numeroLinha);
            (detalhe ? detalhe->elementos : m_fixos) << e;
        } else if (cmd == QLatin1String("DETALHE")) {
            exige(5);
            if (detalhe)
                throw Exception(QStringLiteral("Modelo de relatório: DETALHE dentro de DETALHE na linha %1.").arg(numeroLinha));
            Detalhe d;
            // There is no break, so among pipelines of the same name the last one counts, as in
            // ConfereCampos and Preenche.
            for (int i = 0; i < m_pipelines.size(); ++i)
                if (m_pipelines.at(i).nome.compare(t.at(1), Qt::CaseInsensitive) == 0)
                    d.pipeline = i;
            if (d.pipeline < 0)
                throw Exception(QStringLiteral("Modelo de relatório: fonte de dados \"%1\" desconhecida na linha %2.")
                                    .arg(t.at(1))
                                    .arg(numeroLinha));
            d.y = numero(t.at(2), numeroLinha);
            d.altura = numero(t.at(3), numeroLinha);
            // At least one row per page, because QuantidadePaginas divides by this value. A
            // fraction is cut off: 20.7 gives 20.
            d.linhas = std::max(1, int(numero(t.at(4), numeroLinha)));
            m_detalhes << d;
            // Elements go to this band until FIM, or to the end of the template when FIM is
            // missing.
            detalhe = &m_detalhes.last();
        } else if (cmd == QLatin1String("FIM")) {
            detalhe = nullptr;
        } else {
            throw Exception(QStringLiteral("Modelo de relatório: comando \"%1\" desconhecido na linha %2.").arg(t.first()).arg(numeroLinha));
        }
    }
}

// Resolves each placeholder by the same rules as Preenche, so both have to change together. PAGINA
// and PAGINAS are reserved only without a dot; "{PAGINA.X}" looks for a pipeline named PAGINA.
void TRelatorioModelo::ConfereCampos(const QString &texto, int pipelinePadrao, int numeroLinha) const
{
    for (auto it = campoRe().globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).isEmpty()
            && (m.captured(1).toUpper() == QLatin1String("PAGINA") || m.captured(1).toUpper() == QLatin1String("PAGINAS")))
            continue;
        int p = pipelinePadrao;
        QString coluna = m.captured(1);
        if (!m.captured(2).isEmpty()) {
            p = -1;
            for (int i = 0; i < m_pipelines.size(); ++i)
                if (m_pipelines.at(i).nome.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                    p = i;
            coluna = m.captured(2);
        }
        // The upper bound matters when there are no pipelines at all: the default index 0 is then
        // refused too.
        if (p < 0 || p >= m_pipelines.size() || indiceColuna(m_pipelines.at(p), coluna) < 0)
            throw Exception(QStringLiteral("Modelo de relatório: campo \"%1\" desconhecido na linha %2.").arg(m.captured(0)).arg(numeroLinha));
    }
}

// The bands advance side by side, so the longest one decides and the counts are not added up. 45
// rows at 20 per page give (45 + 19) / 20 = 3. The minimum of 1 lets the static elements print
// without any rows.
int TRelatorioModelo::QuantidadePaginas()
{
    int paginas = 1;
    for (const Detalhe &d : std::as_const(m_detalhes)) {
        const int linhas = int(m_pipelines.at(d.pipeline).linhas.size());
        paginas = std::max(paginas, (linhas + d.linhas - 1) / d.linhas);
    }
    return paginas;
}

// Every page uses the same paper, and without margins, since the template's coordinates are drawn
// unshifted.
QPageLayout TRelatorioModelo::LayoutPagina(int)
{
    const QSizeF mm = m_tamanho.size(QPageSize::Millimeter);
    return QPageLayout(m_tamanho, mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Copies the text and replaces each placeholder on the way. Inside a band the band's own pipeline
// gives row `linha`, whether it is named or not; any other named pipeline gives its first row.
QString TRelatorioModelo::Preenche(const QString &texto, int pipelinePadrao, int linha, int pagina) const
{
    QString r;
    qsizetype ultimo = 0;
    for (auto it = campoRe().globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(ultimo, m.capturedStart() - ultimo);
        ultimo = m.capturedEnd();
        const QString nome = m.captured(1).toUpper();
        if (m.captured(2).isEmpty() && nome == QLatin1String("PAGINA")) {
            // Pages are counted from 0 internally and from 1 on paper.
            r += QString::number(pagina + 1);
            continue;
        }
        if (m.captured(2).isEmpty() && nome == QLatin1String("PAGINAS")) {
            // The cast is needed because QuantidadePaginas() is not const in the interface; it
            // changes nothing in the report.
            r += QString::number(const_cast<TRelatorioModelo *>(this)->QuantidadePaginas());
            continue;
        }
        int p = pipelinePadrao;
        QString coluna = m.captured(1);
        int l = linha;
        if (!m.captured(2).isEmpty()) {
            for (int i = 0; i < m_pipelines.size(); ++i)
                if (m_pipelines.at(i).nome.compare(m.captured(1), Qt::CaseInsensitive) == 0)
                    p = i;
            coluna = m.captured(2);
            if (p != pipelinePadrao)
                l = 0;  // another pipeline: its first row
        }
        const TPipeline &dados = m_pipelines.at(p);
        // When the pipeline has no such row the placeholder vanishes and the surrounding text
        // stays.
        if (l < dados.linhas.size())
            r += dados.linhas.at(l).value(indiceColuna(dados, coluna));
    }
    r += texto.mid(ultimo);
    return r;
}

// `dy` is the offset of the detail row in millimetres, 0 for static elements. It is added before
// the conversion to report units.
void TRelatorioModelo::Desenha(QPainter &p, const Elemento &e, double dy, int pipeline, int linha, int pagina) const
{
    const double x = e.x * kUnidadesPorMm, y = (e.y + dy) * kUnidadesPorMm;
    switch (e.tipo) {
    case Tipo::Linha:
        // The end point is absolute within the row, so it needs the row offset as well; otherwise
        // the lines of later rows would slant.
        p.drawLine(QPointF(x, y), QPointF(e.w * kUnidadesPorMm, e.h * kUnidadesPorMm + dy * kUnidadesPorMm));
        return;
    case Tipo::Caixa:
        p.drawRect(QRectF(x, y, e.w * kUnidadesPorMm, e.h * kUnidadesPorMm));
        return;
    case Tipo::Texto:
    case Tipo::Direita: {
        const Fonte &f = m_fontes.at(e.fonte);
        // Points to pixels at 96 per inch: 9 points give 9 * 96 / 72 = 12.
        QFont fonte = erp::relatorio::FonteRelatorio(int(std::lround(f.pontos * 96.0 / 72.0)), f.negrito);
        fonte.setItalic(f.italico);
        p.setFont(fonte);
        const QString texto = Preenche(e.texto, pipeline, linha, pagina);
        const double altura = fonte.pixelSize() * 1.4;
        // The box is far wider than a sheet, so no column width limits the text. TEXTO starts at
        // `x`; for DIREITA the box lies to the left of `x`, which makes the text end there.
        if (e.tipo == Tipo::Texto)
            p.drawText(QRectF(x, y, 100000, altura), Qt::AlignLeft | Qt::AlignTop, texto);
        else
            p.drawText(QRectF(x - 100000, y, 100000, altura), Qt::AlignRight | Qt::AlignTop, texto);
        return;
    }
    }
}

// Static elements read row 0 of pipeline 0 on each page. The painter's state is saved and
// restored, so the font and pen set here do not leak to the caller.
void TRelatorioModelo::DesenhaPagina(QPainter &painter, int pagina)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    for (const Elemento &e : std::as_const(m_fixos))
        Desenha(painter, e, 0, 0, 0, pagina);
    for (const Detalhe &d : std::as_const(m_detalhes)) {
        const int linhas = int(m_pipelines.at(d.pipeline).linhas.size());
        // `i` is the row in the pipeline and `k` its place on the page. With 20 rows per page,
        // page 1 starts at row 20 with `k` = 0, so it is drawn at the top of the band again. A
        // band whose rows have run out draws nothing on later pages.
        for (int i = pagina * d.linhas, k = 0; i < linhas && k < d.linhas; ++i, ++k)
            for (const Elemento &e : d.elementos)
                Desenha(painter, e, d.y + k * d.altura, d.pipeline, i, pagina);
    }
    painter.restore();
}

}  // namespace edoc::modelo
