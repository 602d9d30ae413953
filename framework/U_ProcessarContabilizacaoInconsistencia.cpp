/*
 * Shows the recorded accounting inconsistencies in a read-only grid and prints them as a text
 * report of fixed lines and columns. The constructor wires query, data source, grid and printer
 * object; FormCreate fills the company and period texts, which RelatorioBeforePrint copies into
 * the report's fields when a print starts. ImprimeRelatorio walks the same query the grid shows,
 * so it moves the grid's current row and has to put it back. Each description is wrapped by
 * QuebraLinhas before its row is printed, because the number of lines decides where a page ends.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QScopeGuard>

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

// The report's page: 66 lines of 132 condensed columns.
constexpr int kLinhas = 66;
constexpr int kColunas = 132;
constexpr int kUltimaLinhaDetalhe = 62;

// Printer columns count from 1 and a column ends at inicio + largura - 1: Chave covers 20 to 39,
// leaving 40 blank before Espécie at 41. The positions are written by hand, so widening one column
// means moving its neighbours.
struct Coluna {
    const char *titulo;
    int inicio;
    int largura;
};
constexpr Coluna kEmpresa{"Empresa", 1, 7};
constexpr Coluna kData{"Data", 9, 10};
constexpr Coluna kChave{"Chave", 20, 20};
constexpr Coluna kEspecie{"Espécie", 41, 15};
constexpr Coluna kDocumento{"Documento", 57, 20};
// Takes what is left of the line: 132 - 77 = 55 characters, columns 78 to 132.
constexpr Coluna kDescricao{"Descrição", 78, kColunas - 77};

// The text cut to the column's width.
QString Cabe(const QString &texto, const Coluna &c) { return texto.left(c.largura); }

// The memo's lines at `largura` characters: its own line breaks kept, words wrapped, a word
// longer than the line cut.
QStringList QuebraLinhas(const QString &texto, int largura)
{
    QStringList linhas;
    QString normalizado = texto;
    // The pair goes first: replacing a lone \r before it would turn each \r\n into two breaks and
    // add an empty line.
    normalizado.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragrafo : normalizado.split(QLatin1Char('\n'))) {
        QString linha;
        for (QString palavra : paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Needs a largura above 0, or the word would never get shorter. At 55, a word of 120
            // characters gives two full lines and a rest of 10, which the following words may
            // join. The pending line is stored first to keep the text in order.
            while (palavra.size() > largura) {
                if (!linha.isEmpty()) {
                    linhas << linha;
                    linha.clear();
                }
                linhas << palavra.left(largura);
                palavra = palavra.mid(largura);
            }
            if (linha.isEmpty())
                linha = palavra;
            else if (linha.size() + 1 + palavra.size() <= largura)
                linha += QLatin1Char(' ') + palavra;
            else {
                linhas << linha;
                linha = palavra;
            }
        }
        // Runs for blank paragraphs too, so an empty line inside the text is kept.
        linhas << linha;
    }
    // One line stays even for an empty text: ImprimeRelatorio moves down only by these lines, so a
    // row without any would be overprinted by the next one.
    while (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject *AOwner)
    : TF_Single_Form5(AOwner),
      m_consulta(std::make_unique<TQuery>(QStringLiteral("Q_Inconsistencia"))),
      m_fonte(std::make_unique<TDataSource>()),
      m_relatorio(std::make_unique<TRDprint>())
{
    SetName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(900, 420);
    Q_Inconsistencia = m_consulta.get();
    // The shortened DESCRICAO feeds the grid; the printed report reads the whole DESCRICAO_ERRO
    // that i.* brings.
    Q_Inconsistencia->SQL.SetText(QStringLiteral(
        "SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao\n"
        "  FROM erp_fis.inconsistencia_contabilizacao i\n"
        " ORDER BY i.data, i.especie"));
    DS_Inconsistencia = m_fonte.get();
    DS_Inconsistencia->Name = QStringLiteral("DS_Inconsistencia");
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    B_Imprime = new TSpeedButton(ToolBar1, QStringLiteral("B_Imprime"));
    cxGrid1 = new TDBGrid(this, QStringLiteral("cxGrid1"));
    cxGrid1->SetDataSource(DS_Inconsistencia);
    cxGrid1->SetReadOnly(true);
    // TraduzTextos titles these columns by position, so their order and number must match its
    // titulos array.
    for (const char *campo : {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"})
        cxGrid1->AddColumn(QString::fromLatin1(campo));
    ClientLayout()->addWidget(cxGrid1, 1);
    cxGrid1Total = new TLabel(this, QStringLiteral("cxGrid1Total"));
    ClientLayout()->addWidget(cxGrid1Total);

    Relatorio = m_relatorio.get();
    Relatorio->TamanhoQteLinhas = kLinhas;
    Relatorio->TamanhoQteColunas = kColunas;
    Relatorio->FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    Relatorio->Impressora = TImpressora::Grafico;
    Relatorio->UsaGerenciadorImpr = true;
    Relatorio->OpcoesPreview.Preview = false;
    Relatorio->TitulodoRelatorio = QStringLiteral("Relação Inconsistências Contabilização");

    // Comes after the button, the grid's columns and the total label, all of which it uses.
    TraduzTextos();
    B_Imprime->OnClick = Handler(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

// The unique_ptr members are destroyed right after this body and before the base class, so this is
// the last point where the query and the source surely still exist.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid lets go of the data source before the query and the source are freed.
    cxGrid1->SetDataSource(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::TraduzTextos()
{
    TF_Single_Form5::TraduzTextos();
    const char *contexto = "TF_ProcessarContabilizacaoInconsistencia";
    SetCaption(QCoreApplication::translate(contexto, "Inconsistências Contábeis"));
    B_Imprime->SetCaption(QCoreApplication::translate(contexto, "&Imprime"));
    B_Imprime->SetHint(QCoreApplication::translate(contexto, "Imprimir o relatório"));
    // QT_TRANSLATE_NOOP only marks the texts for extraction; the loop below looks the translations
    // up when it runs.
    const char *titulos[] = {QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"),
                             QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"),
                             QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"),
                             QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"),
                             QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"),
                             QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição")};
    for (int i = 0; i < 6; ++i)
        cxGrid1->Columns(i)->SetTitle(QCoreApplication::translate(contexto, titulos[i]));
    cxGrid1->RefreshColumns();
    AtualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = NomeDaEmpresa(EmpresaAtual().toLongLong()).toUpper();
    const QString hoje = DateToStr(DataHoraServidor());
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    AtualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::AtualizaTotal()
{
    // A closed query counts as 0 and is not asked for its RecordCount. The constructor gets here
    // through TraduzTextos without having opened the query, which is why FormShow counts again.
    const int linhas = Q_Inconsistencia->Active() ? Q_Inconsistencia->RecordCount() : 0;
    cxGrid1Total->SetCaption(FormatFloat(QStringLiteral("Total:,0"), linhas));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject *)
{
    Relatorio->OpcoesPreview.Preview = false;  // the device is the printer
    ImprimeRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject *)
{
    pplbEmpresa = sEmpresaContabil;
    pplbPeriodo = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio()
{
    // Must precede the first cabecalho, which prints the two fields this fills.
    RelatorioBeforePrint(this);
    // Read once, so that all pages carry the same issue time.
    const QString emissao = DateTimeToStr(Now());
    TRDprint &r = *Relatorio;
    int pagina = 0;
    // Counts the page it opens, and rodape later prints that number. Each page therefore goes
    // cabecalho, details, rodape, and Novapagina only if another follows.
    const auto cabecalho = [&] {
        ++pagina;
        r.ImpF(1, 1, QStringLiteral("Relação Inconsistências Contabilização"), {TEstilo::negrito});
        r.Imp(2, 1, QStringLiteral("Empresa:"));
        r.Imp(2, 11, pplbEmpresa);
        r.Imp(3, 1, QStringLiteral("Período:"));
        r.Imp(3, 11, pplbPeriodo);
        for (const Coluna &c : {kEmpresa, kData, kChave, kEspecie, kDocumento, kDescricao})
            r.ImpF(5, c.inicio, QString::fromUtf8(c.titulo), {TEstilo::negrito});
        r.Imp(6, 1, QString(kColunas, QLatin1Char('-')));
    };
    const auto rodape = [&] {
        r.Imp(kLinhas - 2, 1, QString(kColunas, QLatin1Char('-')));
        r.Imp(kLinhas - 1, 1, QStringLiteral("Sistemas Corporativos - RB"));
        r.Imp(kLinhas - 1, 50, QStringLiteral("Emissão: ") + emissao);
        r.ImpD(kLinhas - 1, kColunas, QStringLiteral("Pag.: %1").arg(pagina));
    };

    TQuery *q = Q_Inconsistencia;
    const TBookmark marca = q->GetBookmark();
    q->DisableControls();
    // Runs on every way out, exceptions included, so the grid is not left disabled. The row is
    // restored before the controls are enabled, which spares the grid from showing the report's
    // last position.
    auto devolve = qScopeGuard([q, marca] {
        if (!marca.IsEmpty() && q->BookmarkValid(marca))
            q->GotoBookmark(marca);
        q->EnableControls();
    });
    r.Abrir();
    FecharAoSair fecha(r);
    cabecalho();
    int linha = 7;
    for (q->First(); !q->Eof(); q->Next()) {
        const QStringList descricao =
            QuebraLinhas(q->FieldByName(QStringLiteral("DESCRICAO_ERRO"))->AsString(), kDescricao.largura);
        if (linha + int(descricao.size()) - 1 > kUltimaLinhaDetalhe && linha > 7) {
            rodape();
            r.Novapagina();
            cabecalho();
            linha = 7;
        }
        const TField *data = q->FieldByName(QStringLiteral("DATA"));
        // ImpD is given the column's last position, 1 + 7 - 1 = 7, where the Imp calls give the
        // first.
        r.ImpD(linha, kEmpresa.inicio + kEmpresa.largura - 1, q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString());
        r.Imp(linha, kEspecie.inicio, Cabe(q->FieldByName(QStringLiteral("ESPECIE"))->AsString(), kEspecie));
        r.Imp(linha, kData.inicio, data->IsNull() ? QString() : DateToStr(data->AsDateTime()));
        r.Imp(linha, kChave.inicio, Cabe(q->FieldByName(QStringLiteral("CHAVE"))->AsString(), kChave));
        r.Imp(linha, kDocumento.inicio, Cabe(q->FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), kDocumento));
        for (const QString &parte : descricao) {
            if (linha > kUltimaLinhaDetalhe) {
                rodape();
                r.Novapagina();
                cabecalho();
                linha = 7;
            }
            r.Imp(linha++, kDescricao.inicio, parte);
        }
    }
    // Closes the last page, which the loop leaves without a footer; with no rows, it is the only
    // page, with header and footer alone.
    rodape();
    r.Fechar();
}
