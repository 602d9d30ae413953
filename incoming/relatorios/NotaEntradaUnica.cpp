/*
 * Reads one incoming invoice with its items, turns it into plain text lines and runs the form that
 * asks for the destination company before the report is shown. A click on either button checks the
 * destination first, then reads the invoice afresh, and the report builds its lines from that
 * result. EmpresaDestinoOK carries the outcome of the last destination lookup from the field's
 * exit handler to the check. The destination exists only in the form and on paper: nothing here
 * writes it to the database.
 */
#include "NotaEntradaUnica.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_PesquisaGlobal2.h"
#include "U_Relatorio_Default.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace notaentrada {

// The destination is copied as given and not checked here; DestinoValido has to run before. For an
// unknown invoice key the result holds only that destination, with an empty number, zero totals
// and no items.
NotaUnica LeNotaUnica(qint64 nota, const QString &empresaDestino)
{
    NotaUnica n;
    n.empresaDestino = empresaDestino;
    TQuery h;
    h.SQL.SetText(QStringLiteral("SELECT nota_entrada, codigo_empresa, data_entrada, data_emissao, coalesce(total_produtos, 0),\n"
                                 "       coalesce(valor_total, 0) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"));
    h.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    h.Open();
    if (h.IsEmpty())
        return n;
    n.numero = h.Fields[0]->AsString();
    n.empresaOrigem = h.Fields[1]->AsString();
    n.entrada = DateTimeToQDate(h.Fields[2]->AsDateTime());
    // A null issue date stays an invalid QDate, whose toString gives empty text, so the line
    // prints "Emissão: " with nothing after it.
    n.emissao = h.Fields[3]->IsNull() ? QDate() : DateTimeToQDate(h.Fields[3]->AsDateTime());
    n.totalItens = h.Fields[4]->AsCurrency();
    n.totalNota = h.Fields[5]->AsCurrency();
    TQuery i;
    // The average cost is asked for the origin company at the moment of reading, not at the entry
    // date, so a later reprint can show another cost. Items whose material or warehouse is null or
    // zero are dropped, while the header totals come from the invoice row and need not equal the
    // sum of the printed items. The left join keeps an item whose material record is not found.
    i.SQL.SetText(QStringLiteral(
        "SELECT i.codigo_material, m.descricao, i.codigo_almoxarifado, coalesce(i.quantidade_und, 0), i.unidade_entrada,\n"
        "       coalesce(i.valor_total, 0), coalesce(erp_mat.custo_medio(i.codigo_material, localtimestamp(0), n.codigo_empresa), 0)\n"
        "  FROM erp_mat.item_entrada i\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada\n"
        "  LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
        " WHERE i.sequencial_nota_entrada = :N AND coalesce(i.codigo_material, 0) > 0 AND coalesce(i.codigo_almoxarifado, 0) > 0\n"
        " ORDER BY i.sequencial_item_entrada"));
    i.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    i.Open();
    // The values follow the member order of ItemNotaUnica, not the order of the SELECT: the unit
    // (column 4) goes before the warehouse (column 2). A change to either order must be carried
    // over here by hand.
    for (; !i.Eof(); i.Next())
        n.itens << ItemNotaUnica{i.Fields[0]->AsLargeInt(), i.Fields[1]->AsString(), i.Fields[4]->AsString(),
                                 i.Fields[2]->AsInteger(), i.Fields[3]->AsCurrency(), i.Fields[5]->AsCurrency(),
                                 i.Fields[6]->AsCurrency()};
    return n;
}

QStringList LinhasNotaUnica(const NotaUnica &n)
{
    const QString v = QStringLiteral("###,##0.00");
    const QString data = QStringLiteral("dd/MM/yyyy");
    QStringList l;
    l << QStringLiteral("Número: ") + n.numero;
    l << QStringLiteral("Empresa Origem: ") + n.empresaOrigem + QStringLiteral("   Empresa Destino: ") + n.empresaDestino;
    l << QStringLiteral("Entrada: ") + n.entrada.toString(data) + QStringLiteral("   Emissão: ") + n.emissao.toString(data);
    l << QStringLiteral("Total dos Itens: ") + FormatCurr(v, n.totalItens) + QStringLiteral("   Total da Nota: ") +
             FormatCurr(v, n.totalNota);
    l << QStringLiteral("M A T E R I A I S");
    l << QStringLiteral("Item | Material | Almox. | Qtde. | Unid. | Total | C.Médio (R$)");
    // Codes are padded with zeros to a minimum width: material 42 in warehouse 7 starts as "00042
    // | ", then the name, then "007".
    for (const ItemNotaUnica &i : n.itens)
        l << FormatFloat(QStringLiteral("00000"), double(i.material)) + QStringLiteral(" | ") + i.nome + QStringLiteral(" | ") +
                 FormatFloat(QStringLiteral("000"), i.almoxarifado) + QStringLiteral(" | ") + FormatCurr(v, i.quantidade) +
                 QStringLiteral(" | ") + i.unidade + QStringLiteral(" | ") + FormatCurr(v, i.total) + QStringLiteral(" | ") +
                 FormatCurr(v, i.custoMedio);
    return l;
}

}  // namespace notaentrada

using namespace notaentrada;

// The invoice key is fixed for the life of the form; only the destination can be changed by the
// user.
TF_Rel_Nota_Entrada_Unica::TF_Rel_Nota_Entrada_Unica(QObject *AOwner, qint64 nota) : TF_Print_Form(AOwner), m_nota(nota)
{
    SetName(QStringLiteral("F_Rel_Nota_Entrada_Unica"));
    SetCaption(QStringLiteral("Nota de Entrada"));
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    NotaEntradaID = new TLabel(painel, QStringLiteral("NotaEntradaID"), QString());
    f->addRow(QStringLiteral("Nota Entrada"), NotaEntradaID);
    auto *origem = new QHBoxLayout;
    EmpresaOrigemID = new TLabel(painel, QStringLiteral("EmpresaOrigemID"), QString());
    EmpresaOrigemRazaoSocial = new TLabel(painel, QStringLiteral("EmpresaOrigemRazaoSocial"), QString());
    origem->addWidget(EmpresaOrigemID);
    origem->addWidget(EmpresaOrigemRazaoSocial, 1);
    f->addRow(QStringLiteral("&Origem"), origem);
    auto *destino = new QHBoxLayout;
    EmpresaDestinoID = new TEdit(painel, QStringLiteral("EmpresaDestinoID"));
    EmpresaDestinoID->setMaximumWidth(80);
    BtnPesquisaEmpresaDestino = new TSpeedButton(painel, QStringLiteral("BtnPesquisaEmpresaDestino"), QStringLiteral("..."));
    EmpresaDestinoID->SetLookupButton(BtnPesquisaEmpresaDestino);
    EmpresaDestinoRazaoSocial = new TLabel(painel, QStringLiteral("EmpresaDestinoRazaoSocial"), QString());
    destino->addWidget(EmpresaDestinoID);
    destino->addWidget(BtnPesquisaEmpresaDestino);
    destino->addWidget(EmpresaDestinoRazaoSocial, 1);
    f->addRow(QStringLiteral("&Destino"), destino);
    ClientLayout()->addWidget(painel, 1);
    EmpresaDestinoID->OnExit = [this](TObject *) { EmpresaDestinoIDExit(); };
    BtnPesquisaEmpresaDestino->OnClick = [this](TObject *) { BtnPesquisaEmpresaDestinoClick(); };
    // Both buttons share one handler, so printing passes the same destination check and also goes
    // through VisualizaRelatorio.
    B_Visualiza->OnClick = [this](TObject *s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](TObject *s) { B_VisualizaClick(s); };
    resize(520, 200);
}

// Fills the labels only; the report does not use them and reads the invoice again. The left join
// still shows the number and company code when the company record is not found.
void TF_Rel_Nota_Entrada_Unica::FormShow(TObject *Sender)
{
    TF_Print_Form::FormShow(Sender);
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT n.nota_entrada, n.codigo_empresa, e.razao_social FROM erp_mat.nota_entrada n\n"
                                 "  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = n.codigo_empresa\n"
                                 " WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(m_nota);
    q.Open();
    NotaEntradaID->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    EmpresaOrigemID->SetCaption(q.IsEmpty() ? QString() : q.Fields[1]->AsString());
    EmpresaOrigemRazaoSocial->SetCaption(q.IsEmpty() ? QString() : q.Fields[2]->AsString());
}

// Flag and name are cleared first, so each early return (empty, not a number such as "12a", or no
// such company) leaves the destination invalid. It stays silent in these cases; the messages
// belong to DestinoValido.
void TF_Rel_Nota_Entrada_Unica::EmpresaDestinoIDExit()
{
    EmpresaDestinoOK = false;
    EmpresaDestinoRazaoSocial->SetCaption(QString());
    const QString codigo = EmpresaDestinoID->Text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const qint64 empresa = codigo.toLongLong(&ok);
    if (!ok)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT razao_social FROM erp_fis.empresa WHERE codigo_empresa = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    q.Open();
    if (q.IsEmpty())
        return;
    EmpresaDestinoRazaoSocial->SetCaption(q.Fields[0]->AsString());
    EmpresaDestinoOK = true;
}

void TF_Rel_Nota_Entrada_Unica::BtnPesquisaEmpresaDestinoClick()
{
    // The search form is shared through a global and created on first use.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant v = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT codigo_empresa AS \"Código Empresa\", razao_social AS \"Razão Social\" FROM erp_fis.empresa "
                       "ORDER BY 1"),
        1, 2, 1, pgWordSearch);
    // Without a chosen row the field keeps its text and the earlier lookup result stands.
    if (v.isNull() || !v.isValid())
        return;
    EmpresaDestinoID->SetText(v.toString());
    // Called directly so that the name and EmpresaDestinoOK match the new code at once, without
    // waiting for the user to leave the field.
    EmpresaDestinoIDExit();
}

bool TF_Rel_Nota_Entrada_Unica::DestinoValido()
{
    // Repeats the lookup so the decision rests on the text now in the field, even if its exit
    // event has not run. The empty case is tested before the flag, since both leave
    // EmpresaDestinoOK false but need different messages.
    EmpresaDestinoIDExit();
    if (EmpresaDestinoID->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("A empresa destino deve ser informada!"), mtError, {mbOK});
        // Focus is set only on a visible form, so the check can also run while the form is hidden.
        if (isVisible())
            EmpresaDestinoID->SetFocus();
        return false;
    }
    if (!EmpresaDestinoOK) {
        MessageDlg(QStringLiteral("A empresa %1 não existe.").arg(EmpresaDestinoID->Text().trimmed()), mtWarning, {mbOK});
        if (isVisible())
            EmpresaDestinoID->SetFocus();
        return false;
    }
    return true;
}

void TF_Rel_Nota_Entrada_Unica::B_VisualizaClick(TObject *)
{
    if (!DestinoValido())
        return;
    // The destination is passed as typed, apart from outer spaces: "007" is looked up as company 7
    // but printed as "007".
    TRelatorioNotaEntradaUnica relatorio(LeNotaUnica(m_nota, EmpresaDestinoID->Text().trimmed()));
    VisualizaRelatorio(relatorio);
}
