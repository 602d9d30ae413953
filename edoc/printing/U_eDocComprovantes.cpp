// Delivery receipts and the stub list of the console's selection.
#include "U_eDocComprovantes.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"
#include "U_Relatorio_Default.h"
#include "U_eDoc.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

// Becomes null by itself when the form is destroyed, which the cleanup in btnComprovanteClick
// tests before freeing it.
QPointer<TF_eDoc_Impressao_Comprovantes> F_eDoc_Impressao_Comprovantes;

// The three buttons and the outer layout come from the base form; this constructor adds the two
// options and points the buttons at its own handlers.
TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(QObject *AOwner) : TF_Print_Form5(AOwner)
{
    SetName(QStringLiteral("F_eDoc_Impressao_Comprovantes"));
    SetCaption(QStringLiteral("Impressão Comprovantes"));
    auto *corpo = new QWidget(this);
    auto *l = new QVBoxLayout(corpo);
    cbxComprovanteEntrega = new TCheckBox(corpo, QStringLiteral("cbxComprovanteEntrega"), QStringLiteral("Comprovante de Entrega"));
    cbxRelacaoCanhotos = new TCheckBox(corpo, QStringLiteral("cbxRelacaoCanhotos"), QStringLiteral("Relação de Canhotos"));
    // Both documents are ticked at the start, so confirming at once prints both.
    cbxComprovanteEntrega->SetChecked(true);
    cbxRelacaoCanhotos->SetChecked(true);
    l->addWidget(cbxComprovanteEntrega);
    l->addWidget(cbxRelacaoCanhotos);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->addWidget(corpo, 1);
    resize(320, 160);
    B_Visualiza->OnClick = Handler(this, &TF_eDoc_Impressao_Comprovantes::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_eDoc_Impressao_Comprovantes::B_ImprimeClick);
    B_Sair->OnClick = Handler(this, &TF_eDoc_Impressao_Comprovantes::B_SairClick);
    OnShow = Handler(this, &TF_eDoc_Impressao_Comprovantes::FormShow);
}

// Closing the dialog any other way than through Imprime or Visualiza answers Cancel.
void TF_eDoc_Impressao_Comprovantes::FormShow(TObject *) { vVisualiza = false; }

// Common end of Imprime and Visualiza. With no option ticked it warns and sets no modal result, so
// the dialog stays open. Otherwise the choice is stored before the modal result, since the caller
// reads `vVisualiza` once ShowModal has returned.
void TF_eDoc_Impressao_Comprovantes::confirma(bool visualiza)
{
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        MessageDlg(QStringLiteral("Não foi selecionado uma opção para impressão!"), mtWarning, {mbOK});
        return;
    }
    vVisualiza = visualiza;
    SetModalResult(mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(TObject *) { confirma(false); }
void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(TObject *) { confirma(true); }
// The caller goes on only with mrOk, so leaving here prints nothing.
void TF_eDoc_Impressao_Comprovantes::B_SairClick(TObject *) { SetModalResult(mrCancel); }

namespace edoc {

namespace {

// Report units: 1/96 inch; an A4 sheet holds two receipts.
constexpr double kLargura = 794, kAltura = 1123, kMargem = 30;

// The layout has no margins of its own: the drawing code keeps kMargem on both sides itself. 210
// by 297 mm at 96 units per inch are about 794 by 1123, the constants above.
QPageLayout A4() { return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()); }

QString Valor(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// One row per selected invoice with its shipping note; the selection is read from key 1 of
// ERP.CLAUSULA_IN. Orders, loads and customers are outer joins, so an invoice without them still
// gets a receipt. Category, collection type and payment terms come from the order first, then from
// the shipping note. Since || with NULL yields NULL, a missing representative leaves the field
// empty instead of a lone dash. Invoices without items are excluded, which the page split in Le()
// relies on.
const char *const kCabecalho = R"SQL(
SELECT N.ID_NOTA_FISCAL, E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL AS EMITENTE,
       S.SEQUENCIAL_NOTA_SAIDA AS NOTA_SAIDA, N.ESPECIE || ' ' || N.NUMERO_DOCUMENTO AS DOCUMENTO,
       C.CODIGO_CLIENTE, coalesce(C.RAZAO_SOCIAL, N.NOME_DEST) AS CLIENTE, coalesce(C.CGC, N.DEST_DOCUMENTO) AS CNPJ,
       C.NOME_FANTAZIA, N.DEST_LOGRADOURO || ', ' || N.DEST_NUMERO AS CLIENTE_ENDERECO1,
       'CEP ' || N.DEST_CEP || ' - ' || N.DEST_BAIRRO || ' - ' || N.DEST_MUNICIPIO || ' - ' || N.DEST_UF AS CLIENTE_ENDERECO2,
       'Fone:' || coalesce(C.FONE, N.DEST_FONE) AS CLIENTE_TELEFONE,
       to_char(N.DATA_EMISSAO, 'DD/MM/YYYY') AS EMISSAO, S.SEQUENCIAL_PEDIDO, CAT.DESCRICAO AS CATEGORIA,
       RP.CODIGO_REPRESENTANTE || ' - ' || RP.RAZAO_SOCIAL AS AGENTE, EC.DESCRICAO AS ESPECIE_COBRANCA,
       CP.DESCRICAO AS CONDICAO_PAGAMENTO, P.ORDEM_CARREGAMENTO,
       CASE WHEN S.ORIGEM = 'M' THEN NULL ELSE M.CODIGO_FUNCIONARIO || ' - ' || M.NOME END AS MOTORISTA,
       RG.NOME AS REGIAO, R.PLACA_VEICULO AS PLACA, S.SEQUENCIAL_ROMANEIO,
       NVL(PV.IMPRIME_RECIBO_PGTO_ENTREGA, 0) AS IMPRIME_RECIBO_PGTO_ENTREGA
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE
  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(P.SEQUENCIAL_CATEGORIA_PEDIDO, S.SEQUENCIAL_CATEGORIA_PEDIDO)
  LEFT JOIN ERP_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, S.ID_ESPECIE_COBRANCA)
  LEFT JOIN ERP_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = NVL(P.SEQUENCIAL_CONDICAO_PAGAMENTO, S.SEQUENCIAL_CONDICAO_PAGAMENTO)
  LEFT JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ERP_FIN.REGIAO_VENDA RG ON RG.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
   AND EXISTS (SELECT 1 FROM ERP_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL)
 ORDER BY N.ID_NOTA_FISCAL)SQL";

// The item lines: for items sold by weight the volumes come from the shipped item of the product,
// for the others the weight does; the line's value is the weight (by weight) or the volumes
// (by unit), that is the item's quantity, times the unit value, plus the ICMS-ST.
const char *const kItens = R"SQL(
SELECT I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE_MEDIDA,
       CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN coalesce(X.QUANTIDADE, 0) ELSE I.QUANTIDADE END AS VOLUMES,
       CASE WHEN upper(I.UNIDADE_MEDIDA) = 'KG' THEN I.QUANTIDADE ELSE coalesce(X.PESO, 0) END AS PESO,
       I.VALOR_UNITARIO, coalesce(I.VALOR_ICMS_ST, 0) AS VALOR_ICMS_ST,
       round(I.QUANTIDADE * I.VALOR_UNITARIO + coalesce(I.VALOR_ICMS_ST, 0), 2) AS VALOR_TOTAL
  FROM ERP_NFE.ITEM_NOTA I
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  LEFT JOIN LATERAL (SELECT Y.QUANTIDADE, Y.PESO FROM ERP_VEN.ITEM_SAIDA_PRODUTO Y
                      WHERE Y.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND Y.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                      ORDER BY Y.ID_ITEM_SAIDA_PRODUTO LIMIT 1) X ON TRUE
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM)SQL";

// Q_ComprovanteRastreabilidade: each batch the invoice ships whose lot holds a slaughtered
// animal's quarters, with the first slaughter record of the lot and the species of its purchase.
const char *const kRastreabilidade = R"SQL(
SELECT ESP.DESCRICAO AS ESPECIE, RA.SEQUENCIA_ABATE, to_char(LA.DATA, 'DD/MM/YYYY') AS DATA_ABATE,
       coalesce(LE.QUANTIDADE, 1) AS QUANTIDADE, PR.CODIGO_PRODUTO || ' - ' || PR.NOME AS PRODUTO,
       L.PESO, I.VALOR_UNITARIO, round(L.PESO * I.VALOR_UNITARIO, 2) AS VALOR
  FROM ERP_MAT.NOTA_SAIDA S
  JOIN ERP_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_VEN.ITEM_SAIDA_PRODUTO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
  JOIN ERP_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE
  JOIN LATERAL (SELECT Q.ID_REGISTRO_ABATE FROM ERP_PCP.QUARTEIO Q
                 JOIN ERP_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE
                WHERE Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                ORDER BY R.SEQUENCIA_ABATE, Q.ID_QUARTEIO LIMIT 1) QA ON TRUE
  JOIN ERP_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = QA.ID_REGISTRO_ABATE
  JOIN ERP_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE
  LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN LATERAL (SELECT max(GE.DESCRICAO) AS DESCRICAO FROM ERP_PEC.RECEBIMENTO_GADO RG
                       JOIN ERP_PEC.GRUPO_ESPECIE GE ON GE.ID_GRUPO_ESPECIE = RG.ID_GRUPO_ESPECIE
                      WHERE RG.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO) ESP ON TRUE
 WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY LA.DATA, RA.SEQUENCIA_ABATE, L.ID_ITEM_SAIDA_PRODUTO_LOTE)SQL";

// Receivables linked to the shipping note, earliest due date first. Le() reads the three columns
// by position, so their order here is part of the contract.
const char *const kTitulos = R"SQL(
SELECT T.NUMERO_TITULO, to_char(T.DATA_VENCIMENTO, 'DD/MM/YYYY') AS VENCIMENTO, T.VALOR
  FROM ERP_FIN.TITULO_RECEBER T
  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
 WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)SQL";

}  // namespace

// Reads the data on first use and keeps it, so counting and drawing work on the same receipts and
// the queries run once per report.
const QList<TRelatorioComprovante::Recibo> &TRelatorioComprovante::Recibos()
{
    if (!m_lido)
        Le();
    return m_recibos;
}

// Reads everything the report prints. For each invoice a `base` receipt is filled with the header,
// the totals over all items and the titles, then copied once per part with that part's items. The
// traceability lists are collected apart for the pages behind the receipts. It also writes order
// numbers to key 13 of the clause table, so this reading has an effect in the database.
void TRelatorioComprovante::Le()
{
    m_lido = true;
    TQuery cab;
    cab.SQL.SetText(QString::fromUtf8(kCabecalho));
    cab.Open();
    for (; !cab.Eof(); cab.Next()) {
        // Reads from the current row of the header query, so every use has to come before the loop
        // moves on.
        auto campo = [&](const char *nome) { return cab.FieldByName(QString::fromLatin1(nome))->AsString(); };
        Recibo base;
        base.emitente = campo("EMITENTE");
        base.documento = campo("DOCUMENTO");
        base.emissao = campo("EMISSAO");
        base.cliente = campo("CODIGO_CLIENTE") + QStringLiteral(" - ") + campo("CLIENTE");
        const QString cnpj = FormataCpfCnpj(campo("CNPJ"));
        base.clienteRecibo = campo("CLIENTE") + QStringLiteral("(") + cnpj + QStringLiteral(")");
        base.fantasia = campo("NOME_FANTAZIA");
        base.endereco1 = campo("CLIENTE_ENDERECO1");
        base.endereco2 = campo("CLIENTE_ENDERECO2");
        base.telefone = campo("CLIENTE_TELEFONE");
        base.pedido = campo("SEQUENCIAL_PEDIDO");
        base.categoria = campo("CATEGORIA");
        base.agente = campo("AGENTE");
        base.especie = campo("ESPECIE_COBRANCA");
        base.condicao = campo("CONDICAO_PAGAMENTO");
        base.motorista = campo("MOTORISTA");
        base.regiao = campo("REGIAO");
        base.placa = campo("PLACA");
        base.romaneio = campo("SEQUENCIAL_ROMANEIO");
        base.ordem = campo("ORDEM_CARREGAMENTO");

        TQuery itens;
        // The detail queries are run again for each invoice, with its number bound as a 64-bit
        // value.
        itens.SQL.SetText(QString::fromUtf8(kItens));
        itens.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(cab.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
        itens.Open();
        QList<Item> todos;
        for (; !itens.Eof(); itens.Next()) {
            Item i;
            i.codigo = itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
            i.descricao = itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            i.unidade = itens.FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->AsString();
            i.volumes = itens.FieldByName(QStringLiteral("VOLUMES"))->AsFloat();
            i.peso = itens.FieldByName(QStringLiteral("PESO"))->AsFloat();
            i.unitario = itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat();
            i.icmsSt = itens.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat();
            i.total = itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
            // Totals are summed over the whole invoice before the split, so the last part shows
            // the invoice's totals and not those of its own lines.
            base.totalVolumes += i.volumes;
            base.totalPeso += i.peso;
            base.totalGeral += i.total;
            todos << i;
        }
        base.quantidadeItens = int(todos.size());
        // The lines come already rounded to cents, but a sum of doubles can drift: 0.1 + 0.2 gives
        // 0.30000000000000004. Rounding again brings it back to 0.30.
        base.totalGeral = std::round(base.totalGeral * 100) / 100;
        // Built only here because it needs the final total.
        base.dadosRecibo = QStringLiteral("Recebemos de ") + campo("CLIENTE") + QStringLiteral(" (") + cnpj
            + QStringLiteral(") a importância de R$ ") + Valor(base.totalGeral);
        Rastreabilidade rastro;
        rastro.documento = base.documento;
        rastro.cliente = base.cliente;
        TQuery rastreabilidade;
        rastreabilidade.SQL.SetText(QString::fromUtf8(kRastreabilidade));
        rastreabilidade.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
            ->SetAsLargeInt(cab.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
        rastreabilidade.Open();
        for (; !rastreabilidade.Eof(); rastreabilidade.Next()) {
            auto r = [&](const char *nome) { return rastreabilidade.FieldByName(QString::fromLatin1(nome)); };
            // The values are matched by position with the members of Rastro, and their order
            // differs from the column order of the query: the product comes before the quantity.
            rastro.linhas << Rastro{r("ESPECIE")->AsString(), r("SEQUENCIA_ABATE")->AsString(), r("DATA_ABATE")->AsString(),
                                    r("PRODUTO")->AsString(), r("QUANTIDADE")->AsFloat(), r("PESO")->AsFloat(),
                                    r("VALOR_UNITARIO")->AsFloat(), r("VALOR")->AsFloat()};
        }
        // The payment receipt only for an invoice without traceability, when the company asks.
        base.mostraRecibo = rastro.linhas.isEmpty()
                            && cab.FieldByName(QStringLiteral("IMPRIME_RECIBO_PGTO_ENTREGA"))->AsInteger() == 1;
        // Only invoices with traced batches get an entry, so the others add no pages after the
        // receipts.
        if (!rastro.linhas.isEmpty())
            m_rastros << rastro;

        // The titles hang on the shipping note, not on the invoice, hence the other key.
        TQuery titulos;
        titulos.SQL.SetText(QString::fromUtf8(kTitulos));
        titulos.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(cab.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsLargeInt());
        titulos.Open();
        for (; !titulos.Eof(); titulos.Next())
            base.titulos << Titulo{titulos.Fields[0]->AsString(), titulos.Fields[1]->AsString(), titulos.Fields[2]->AsFloat()};

        // Rounded up: 30 items at 13 lines give (30 + 12) / 13 = 3 parts. `m_linhas` must be
        // greater than zero, and the header query lets through only invoices with an item, so
        // there is at least one part.
        base.quebraFinal = int((todos.size() + m_linhas - 1) / m_linhas);
        for (int q = 1; q <= base.quebraFinal; ++q) {
            Recibo r = base;
            r.quebra = q;
            // mid() stops at the end of the list: of 30 items, part 3 starts at index 26 and takes
            // the remaining 4.
            r.itens = todos.mid((q - 1) * m_linhas, m_linhas);
            m_recibos << r;
            // The orders of the printed receipts.
            InsereClausulaIn(13, cab.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
        }
    }
}

// Two receipts share a sheet, rounded up: 3 receipts need 2 sheets. Calling Recibos() here also
// triggers the reading.
int TRelatorioComprovante::FolhasRecibos() { return int((Recibos().size() + 1) / 2); }

// Receipt sheets first, then the traceability pages, where each invoice starts on a page of its
// own. The result is 0 when no selected invoice was found, and imprimeComprovante then prints
// nothing.
int TRelatorioComprovante::QuantidadePaginas()
{
    int paginas = FolhasRecibos();
    for (const Rastreabilidade &r : Rastreabilidades())
        paginas += int((r.linhas.size() + kLinhasRastreabilidade - 1) / kLinhasRastreabilidade);
    return paginas;
}

QPageLayout TRelatorioComprovante::LayoutPagina(int) { return A4(); }

// Maps a page number to its content in the order QuantidadePaginas counts, so both have to use the
// same page arithmetic.
void TRelatorioComprovante::DesenhaPagina(QPainter &p, int pagina)
{
    if (pagina >= FolhasRecibos()) {
        // Walks through the invoices, subtracting the pages of each. With 2 receipt sheets and
        // lists of 1 and 3 pages, page 4 leaves 2; the first list takes 1, so part 1 of the second
        // list is drawn. Parts count from 0.
        int resto = pagina - FolhasRecibos();
        for (const Rastreabilidade &r : Rastreabilidades()) {
            const int partes = int((r.linhas.size() + kLinhasRastreabilidade - 1) / kLinhasRastreabilidade);
            if (resto < partes) {
                DesenhaRastreabilidade(p, r, resto);
                return;
            }
            resto -= partes;
        }
        return;
    }
    const auto &recibos = Recibos();
    for (int k = 0; k < 2; ++k) {
        // Sheet 1 holds receipts 2 and 3, the second one 561.5 units further down. With an odd
        // number of receipts the lower half of the last sheet stays blank.
        const int i = pagina * 2 + k;
        if (i < recibos.size())
            DesenhaRecibo(p, recibos.at(i), k * kAltura / 2, k == 0 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via"));
    }
}

// Draws one receipt into half a sheet. All positions are relative to `y0`, the top of that half,
// so the same code serves the upper and the lower receipt.
void TRelatorioComprovante::DesenhaRecibo(QPainter &p, const Recibo &r, double y0, const QString &via)
{
    using erp::relatorio::FonteRelatorio;
    const double x = kMargem, largura = kLargura - 2 * kMargem;
    // Adds `y0` itself, so callers pass heights within the receipt. Lines drawn directly on the
    // painter have to add `y0` on their own.
    auto texto = [&](double tx, double ty, double w, const QString &t, Qt::Alignment a = Qt::AlignLeft) {
        p.drawText(QRectF(tx, y0 + ty, w, 14), a | Qt::AlignVCenter, t);
    };
    p.setFont(FonteRelatorio(13, true));
    texto(x, 20, 420, r.emitente);
    texto(x + 430, 20, 150, QStringLiteral("Pag. %1/%2").arg(r.quebra).arg(r.quebraFinal));
    texto(x + 600, 20, largura - 600, via, Qt::AlignRight);
    texto(x, 38, largura, QStringLiteral("COMPROVANTE DE ENTREGA - ") + r.documento);
    p.setFont(FonteRelatorio(10));
    texto(x, 58, 420, QStringLiteral("Cliente: ") + r.cliente);
    texto(x + 430, 58, largura - 430, QStringLiteral("Emissão: ") + r.emissao);
    texto(x, 72, 420, r.fantasia);
    texto(x + 430, 72, largura - 430, QStringLiteral("Pedido: ") + r.pedido);
    texto(x, 86, 420, r.endereco1);
    texto(x + 430, 86, largura - 430, QStringLiteral("Categoria: ") + r.categoria);
    texto(x, 100, 420, r.endereco2);
    texto(x + 430, 100, largura - 430, QStringLiteral("Agente: ") + r.agente);
    texto(x, 114, 420, r.telefone);
    texto(x + 430, 114, largura - 430, QStringLiteral("Espécie: ") + r.especie);
    texto(x, 128, 420, QStringLiteral("Motorista: ") + r.motorista);
    texto(x + 430, 128, largura - 430, QStringLiteral("Condição: ") + r.condicao);
    texto(x, 142, 420, QStringLiteral("Romaneio: %1  Placa: %2  Ordem: %3").arg(r.romaneio, r.placa, r.ordem));
    texto(x + 430, 142, largura - 430, QStringLiteral("Região: ") + r.regiao);
    p.drawLine(QPointF(x, y0 + 160), QPointF(x + largura, y0 + 160));
    p.setFont(FonteRelatorio(10, true));
    // Left edges of the eight columns, relative to the margin. A column runs to the next edge less
    // a gap of 4, so the description has 330 - 70 - 4 = 256 units; the last one runs to the right
    // margin, 734 - 650 = 84.
    const double col[] = {0, 70, 330, 390, 460, 500, 580, 650};
    const char *cab[] = {"Código", "Descrição", "Volumes", "Peso", "Un", "Unitário", "ICMS ST", "Total"};
    // Numbers are aligned to the right, while code, description and unit are aligned to the left.
    // The item rows below repeat the same width and alignment rules, so a change here belongs
    // there too.
    for (int c = 0; c < 8; ++c)
        texto(x + col[c], 164, c == 7 ? largura - col[c] : col[c + 1] - col[c] - 4, QString::fromUtf8(cab[c]),
              c >= 2 && c != 4 ? Qt::AlignRight : Qt::AlignLeft);
    p.setFont(FonteRelatorio(10));
    double y = 182;
    for (const Item &i : r.itens) {
        // One text per column, in the order of `col` and `cab`; the loops below count on exactly
        // eight.
        const QString v[] = {i.codigo, i.descricao, FormatFloat(QStringLiteral("#,##0"), i.volumes),
                             FormatFloat(QStringLiteral("#,##0.000"), i.peso), i.unidade, Valor(i.unitario), Valor(i.icmsSt),
                             Valor(i.total)};
        for (int c = 0; c < 8; ++c)
            texto(x + col[c], y, c == 7 ? largura - col[c] : col[c + 1] - col[c] - 4, v[c],
                  c >= 2 && c != 4 ? Qt::AlignRight : Qt::AlignLeft);
        y += 16;
    }
    // The item area keeps its size whatever the number of lines.
    y = 182 + 16 * m_linhas + 4;
    // With 13 lines the rule lies at 182 + 208 + 4 = 394, whether the receipt is full or not, so
    // what follows sits at the same height on every part.
    p.drawLine(QPointF(x, y0 + y), QPointF(x + largura, y0 + y));
    // Only the last part prints the totals; the earlier ones get a row of dots in their place, so
    // a total is not mistaken for that of a single part.
    if (r.quebra == r.quebraFinal) {
        p.setFont(FonteRelatorio(10, true));
        texto(x, y + 4, largura,
              QStringLiteral("Itens: %1   Volumes: %2   Peso: %3   Total: %4")
                  .arg(r.quantidadeItens)
                  .arg(FormatFloat(QStringLiteral("#,##0"), r.totalVolumes), FormatFloat(QStringLiteral("#,##0.000"), r.totalPeso),
                       Valor(r.totalGeral)));
    } else {
        texto(x, y + 4, largura, QString(90, QLatin1Char('.')));
    }
    p.setFont(FonteRelatorio(10));
    double yt = y + 24;
    // The titles were copied with `base`, so each part of an invoice repeats them.
    for (const Titulo &t : r.titulos) {
        texto(x, yt, largura, QStringLiteral("Título %1   Vencimento %2   Valor %3").arg(t.numero, t.vencimento, Valor(t.valor)));
        yt += 14;
    }
    // The payment receipt also appears once, on the last part. It is placed from the bottom of the
    // half sheet, at 561.5 - 60 = 501.5, and so does not move with the number of lines or titles.
    if (r.mostraRecibo && r.quebra == r.quebraFinal) {
        p.setFont(FonteRelatorio(11, true));
        texto(x, kAltura / 2 - 60, largura, QStringLiteral("RECIBO"));
        p.setFont(FonteRelatorio(10));
        texto(x, kAltura / 2 - 44, largura, r.dadosRecibo);
    }
}

// Draws page `parte`, counted from 0, of one invoice's traceability list. Title and column
// headings are repeated on each page.
void TRelatorioComprovante::DesenhaRastreabilidade(QPainter &p, const Rastreabilidade &r, int parte)
{
    using erp::relatorio::FonteRelatorio;
    // The company logo, loaded once for the report; without one the page has none.
    if (m_logo.isNull()) {
        // A logo that cannot be loaded must not stop the printing, so any exception is dropped
        // here and `m_logo` stays null.
        try {
            if (auto logo = LogotipoEmpresa())
                m_logo = *logo;
        } catch (...) {
        }
    }
    const double w = kLargura - 2 * kMargem;
    if (!m_logo.isNull())
        p.drawImage(QRectF(kMargem, 20, 100, 50), m_logo);
    p.setFont(FonteRelatorio(14, true));
    p.drawText(QRectF(kMargem + 110, 24, w - 110, 22), Qt::AlignLeft, QStringLiteral("Rastreabilidade"));
    p.setFont(FonteRelatorio(10));
    p.drawText(QRectF(kMargem + 110, 48, w - 110, 18), Qt::AlignLeft, r.documento + QStringLiteral("   ") + r.cliente);
    // Describes a column once for heading and rows, so both share position, width and alignment.
    // `x` counts from the left margin.
    struct Coluna {
        const char *titulo;
        double x, largura;
        Qt::Alignment alinhamento;
    };
    // The last column ends at 602 + 132 = 734, the full width between the margins. Moving or
    // widening a column has to keep that limit and the order of `textos` below.
    const Coluna colunas[] = {{"Espécie", 0, 90, Qt::AlignLeft},     {"Seq. Abate", 92, 64, Qt::AlignRight},
                              {"Data Abate", 164, 72, Qt::AlignLeft}, {"Qtde", 238, 40, Qt::AlignRight},
                              {"Produto", 286, 190, Qt::AlignLeft},   {"Peso", 478, 60, Qt::AlignRight},
                              {"Vlr. Unit.", 540, 60, Qt::AlignRight}, {"Valor", 602, 132, Qt::AlignRight}};
    p.setFont(FonteRelatorio(9, true));
    double y = 84;
    for (const Coluna &c : colunas)
        p.drawText(QRectF(kMargem + c.x, y, c.largura, 16), c.alinhamento, QString::fromUtf8(c.titulo));
    p.drawLine(QPointF(kMargem, y + 17), QPointF(kMargem + w, y + 17));
    p.setFont(FonteRelatorio(9));
    y += 22;
    // Takes the slice of rows that belongs to this page; the second condition of the loop ends the
    // last page early when fewer rows are left.
    for (int i = parte * kLinhasRastreabilidade; i < r.linhas.size() && i < (parte + 1) * kLinhasRastreabilidade; ++i) {
        const Rastro &l = r.linhas.at(i);
        // In the order of `colunas`, which is indexed with the same counter.
        const QString textos[] = {l.especie, l.sequenciaAbate, l.dataAbate, FormatFloat(QStringLiteral("0.##"), l.quantidade),
                                  l.produto, FormatFloat(QStringLiteral("#,##0.000"), l.peso), Valor(l.unitario), Valor(l.valor)};
        for (int c = 0; c < 8; ++c)
            p.drawText(QRectF(kMargem + colunas[c].x, y, colunas[c].largura, 16), colunas[c].alinhamento, textos[c]);
        y += 18;
    }
}

// ---- stub list -------------------------------------------------------------------------------

void TRelatorioCanhotos::Le()
{
    // QuantidadePaginas tests this flag, so the query runs once per report.
    m_lido = true;
    TQuery q;
    // Both uses share the columns and joins; only the filter and the order differ. The selection
    // takes the invoices under key 1. The other origin takes the customers found in the loads
    // under key 14 and lists their invoices whose stub has not come back, as far as the company
    // asks for it and the goods left long enough ago: with 5 days, on the 20th, those that left up
    // to the 15th. The coalesce around the situations keeps rows where it is NULL, which a plain
    // <> 'C' would drop. Both filters restrict the list to the permitted companies.
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT coalesce(C.CGC, N.DEST_DOCUMENTO) AS CNPJ, N.NOME_DEST, N.NUMERO_DOCUMENTO, N.SERIE,
       to_char(N.DATA_EMISSAO, 'DD/MM/YYYY') AS EMISSAO, N.VALOR_TOTAL, R.PLACA_VEICULO, S.SEQUENCIAL_ROMANEIO,
       ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS SITUACAO, N.CHAVE_ACESSO, E.RAZAO_SOCIAL AS EMPRESA, S.SEQUENCIAL_PEDIDO,
       trim(upper(session_user)) AS USUARIO
  FROM ERP_NFE.NOTA_FISCAL N
  JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE
  LEFT JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE %1
 ORDER BY %2)SQL")
                      .arg(m_origem == Origem::Selecao
                               ? QStringLiteral("N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
                                                "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS EP)")
                               : QStringLiteral(
                                     "S.CODIGO_CLIENTE IN (SELECT S2.CODIGO_CLIENTE FROM ERP_MAT.NOTA_SAIDA S2\n"
                                     "                      WHERE S2.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 14))\n"
                                     "   AND coalesce(N.SITUACAO, ' ') <> 'C' AND coalesce(S.SITUACAO, ' ') <> 'C'\n"
                                     "   AND nullif(trim(S.NUMERO_CANHOTO_DEVOLVIDO), '') IS NULL\n"
                                     "   AND N.CODIGO_EMPRESA IN (SELECT PC.CODIGO_EMPRESA FROM ERP_VEN.PARAMETROS PC\n"
                                     "                             WHERE PC.IMPRIME_CANHOTO_PENDENTE_FAT = 1\n"
                                     "                               AND S.DATA_SAIDA::date <= current_date - PC.CANHOTO_PENDENTE_DIAS)\n"
                                     "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS EP)"),
                           m_origem == Origem::Selecao ? QStringLiteral("S.SEQUENCIAL_ROMANEIO, N.DATA_EMISSAO, N.NUMERO_DOCUMENTO")
                                                       : QStringLiteral("S.CODIGO_CLIENTE, N.DATA_EMISSAO, N.NUMERO_DOCUMENTO")));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // Company and user for the heading come along with the rows, so a list without rows has no
        // values for them.
        m_empresa = q.FieldByName(QStringLiteral("EMPRESA"))->AsString();
        m_usuario = q.FieldByName(QStringLiteral("USUARIO"))->AsString();
        // All nine values go into a single arg() call, so a "%1" inside a customer's name is not
        // taken for a placeholder. The access key follows on a second line of the same entry.
        m_linhas << QStringLiteral("No. %1  SÉRIE : %2  %3  %4 %5  R$ %6  Romaneio %7  Placa %8  %9")
                        .arg(q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                             q.FieldByName(QStringLiteral("SERIE"))->AsString(), q.FieldByName(QStringLiteral("EMISSAO"))->AsString(),
                             FormataCpfCnpj(q.FieldByName(QStringLiteral("CNPJ"))->AsString()),
                             q.FieldByName(QStringLiteral("NOME_DEST"))->AsString(), Valor(q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat()),
                             q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString(),
                             q.FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString(),
                             q.FieldByName(QStringLiteral("SITUACAO"))->AsString())
                  + QStringLiteral("\nChave: ") + q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    }
}

// Has to be called before DesenhaPagina, because the rows are read here. There are 25 entries per
// page, rounded up: 51 entries give (51 + 24) / 25 = 3. An empty list still counts one page, with
// just the heading.
int TRelatorioCanhotos::QuantidadePaginas()
{
    if (!m_lido)
        Le();
    return std::max<int>(1, int((m_linhas.size() + 24) / 25));
}

QPageLayout TRelatorioCanhotos::LayoutPagina(int) { return A4(); }

// Works on the rows already read and runs no query itself. An entry takes 40 units for its two
// lines of text: the 25th starts at 70 + 24 * 40 = 1030 and ends at 1066, within the sheet's 1123.
void TRelatorioCanhotos::DesenhaPagina(QPainter &p, int pagina)
{
    using erp::relatorio::FonteRelatorio;
    p.setFont(FonteRelatorio(14, true));
    p.drawText(QRectF(kMargem, 20, kLargura - 2 * kMargem, 20), Qt::AlignLeft, QStringLiteral("Relação de Canhotos"));
    p.setFont(FonteRelatorio(10));
    p.drawText(QRectF(kMargem, 44, kLargura - 2 * kMargem, 16), Qt::AlignLeft, m_empresa + QStringLiteral("   Usuário: ") + m_usuario);
    double y = 70;
    for (int i = pagina * 25; i < m_linhas.size() && i < (pagina + 1) * 25; ++i) {
        p.drawText(QRectF(kMargem, y, kLargura - 2 * kMargem, 36), Qt::AlignLeft, m_linhas.at(i));
        y += 40;
    }
}

// ---- the console's button -------------------------------------------------------------------

int TComprovantesConsole::retornaGeraDocSemValidadeFiscal(qint64 id_nota_fiscal)
{
    TQuery q;
    // The category comes from the order, or from the shipping note when there is no order or the
    // order has none. The category is an inner join, so a shipping note without one gives no row.
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(CAT.GERA_DOC_SEM_VALIDADE_FISCAL, 0) AS GERA FROM ERP_MAT.NOTA_SAIDA S\n"
        "  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
        "  JOIN ERP_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(P.SEQUENCIAL_CATEGORIA_PEDIDO, S.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
        " WHERE S.ID_NOTA_FISCAL = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_nota_fiscal);
    q.Open();
    // No row counts as 0, so an invoice without shipping note or category is treated like one
    // whose category does not allow the document.
    return q.IsEmpty() ? 0 : q.Fields[0]->AsInteger();
}

// Checks the selection, asks which documents are wanted and prints them. The checks come before
// the dialog, so a refused selection never reaches it. The reports do not receive the selection as
// an argument: they read it from key 1 of the clause table, which has to hold the same invoices by
// then.
void TComprovantesConsole::btnComprovanteClick(TObject *)
{
    TF_eDoc &f = m_console;
    try {
        TQuery *selecao = f.selecionarNFe();
        if (selecao->IsEmpty()) {
            MessageDlg(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"), mtWarning, {mbOK});
            return;
        }
        QStringList bloqueadas;
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
            // An invoice is held back only when all three conditions meet: its situation is
            // neither A nor C, its FORMA_EMISSAO is 1, and its category does not set
            // GERA_DOC_SEM_VALIDADE_FISCAL. The category is asked last, so its query runs only for
            // rows that already failed the first two tests.
            if (s != QLatin1String("A") && s != QLatin1String("C")
                && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1
                && retornaGeraDocSemValidadeFiscal(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt()) == 0)
                bloqueadas << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
        // A single held-back invoice ends the command for the whole selection; the message lists
        // all of them, which is why the loop does not stop at the first.
        if (!bloqueadas.isEmpty()) {
            MessageDlg(QStringLiteral("Os Documentos ") + bloqueadas.join(QStringLiteral(", "))
                           + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!"),
                       mtWarning, {mbOK});
            return;
        }
        // The receipts add their orders to key 13 while they are read, so those of an earlier run
        // have to go first.
        LimpaClausulaIn(13);
        F_eDoc_Impressao_Comprovantes = CreateForm<TF_eDoc_Impressao_Comprovantes>(&f);
        // Frees the dialog on every way out of the block: cancel, normal end or exception. Until
        // then its check boxes can still be read after it has closed.
        struct Libera {
            ~Libera()
            {
                if (F_eDoc_Impressao_Comprovantes)
                    F_eDoc_Impressao_Comprovantes->Free();
            }
        } libera;
        // Cancel or closing the window ends here, after key 13 was cleared but before anything is
        // read or printed.
        if (F_eDoc_Impressao_Comprovantes->ShowModal() != mrOk)
            return;
        const bool visualiza = F_eDoc_Impressao_Comprovantes->vVisualiza;
        // This 13 is the number of item lines per receipt and has nothing to do with key 13 of the
        // clause table, cleared above; one can change without the other.
        if (F_eDoc_Impressao_Comprovantes->cbxComprovanteEntrega->Checked())
            imprimeComprovante(13, visualiza);
        if (F_eDoc_Impressao_Comprovantes->cbxRelacaoCanhotos->Checked())
            imprimeRelacaoCanhotos(visualiza);
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        // Errors from the queries or the printing end up in the console's log in red. The handler
        // before this one swallows EAbort, so an aborted operation leaves no message.
        f.exibirLog(e.Message(), clRed);
    }
}

// Sends a finished report to the preview window or straight to the printer. The report is only
// borrowed: it is a local variable of the caller, so nothing may hold on to it after the return.
void TComprovantesConsole::saida(TRelatorio &relatorio, bool visualiza, const QString &)
{
    if (visualiza) {
        auto *preview = CreateForm<TF_Preview>(&m_console);
        // Frees the preview window once Execute has returned, also when it raises an exception.
        struct Libera {
            TF_Preview *p;
            ~Libera() { p->Free(); }
        } libera{preview};
        preview->Execute(&relatorio);
    } else {
        erp::relatorio::ImprimeSemDialogo(relatorio, QString());
    }
}

// `linhas` is the number of item lines per receipt. Asking for the page count already reads the
// data; with no pages neither the preview nor the printer is used.
void TComprovantesConsole::imprimeComprovante(int linhas, bool Visualiza)
{
    TRelatorioComprovante ppComprovante(linhas);
    if (ppComprovante.QuantidadePaginas() > 0)
        saida(ppComprovante, Visualiza, QStringLiteral("Comprovante"));
}

// Needs no test for an empty report, unlike the receipts: the stub list has at least one page, so
// a selection without rows still gives a sheet with the heading.
void TComprovantesConsole::imprimeRelacaoCanhotos(bool Visualiza)
{
    TRelatorioCanhotos ppCanhotos;
    saida(ppCanhotos, Visualiza, QStringLiteral("Canhotos"));
}

}  // namespace edoc
