// The order header's sales team, remittance client, return invoice and freight (members of
// TF_DigitacaoPedidoDetalhe, declared in U_DigitacaoPedidoDetalhe.h).
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_PesquisaGlobal5.h"
#include "Forms.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// Wraps the literals that hold accented letters; the plain ASCII ones in the code below go through
// QStringLiteral or fromLatin1 instead.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// True while the record is being edited or inserted. The handlers ask this before writing a field,
// so Edit() is called just for a record that is merely being shown, and an insert in progress is
// left as it is.
bool EmEdicao(TQuery *q) { return q->State() == dsEdit || q->State() == dsInsert; }

// The freight modalities offered for a client: every modality but the client's own (PADRAO 1 for
// the company's default) and the client's own (PADRAO 1, with the client's charge flag);
// modalities 3 and 4 only from NF-e layout 4 on.
const char *const SqlModalidades = R"(SELECT * FROM (
  SELECT m.codigo_modalidade_frete, left(m.codigo_modalidade_frete || ' - ' || m.descricao, 120) AS desc_modalidade,
         CASE WHEN m.codigo_modalidade_frete = p.frete_padrao THEN 1 ELSE 0 END AS padrao, 0 AS cobrar_frete_venda
    FROM erp_fis.modalidade_frete_nfe m
    LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = :CODIGO_EMPRESA
   WHERE m.codigo_modalidade_frete IS DISTINCT FROM
           (SELECT c.codigo_modalidade_frete FROM erp_fin.cliente c WHERE c.codigo_cliente = :CODIGO_CLIENTE)
     AND (m.codigo_modalidade_frete NOT IN (3, 4) OR coalesce(left(p.versao_xml_nfe, 1), '0') >= '4')
  UNION ALL
  SELECT m.codigo_modalidade_frete, left(m.codigo_modalidade_frete || ' - ' || m.descricao, 120), 1,
         coalesce(c.cobrar_frete_venda, 0)
    FROM erp_fin.cliente c
    JOIN erp_fis.modalidade_frete_nfe m ON m.codigo_modalidade_frete = c.codigo_modalidade_frete
    LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = :CODIGO_EMPRESA
   WHERE c.codigo_cliente = :CODIGO_CLIENTE
     AND (m.codigo_modalidade_frete NOT IN (3, 4) OR coalesce(left(p.versao_xml_nfe, 1), '0') >= '4')
) x ORDER BY x.padrao DESC, x.codigo_modalidade_frete)";

// The client's address texts and, for LOCAL_ENTREGA 1, those of its places (every place for
// place 0, else that one); each text empty when its part is missing.
const char *const SqlLocalEntrega = R"(SELECT
  CASE WHEN cl.endereco IS NULL THEN '' ELSE 'Endereço: ' || cl.endereco || ' ' || coalesce(cl.numero, '') END AS endereco_cliente,
  CASE WHEN cl.bairro IS NULL THEN '' ELSE 'Bairro: ' || cl.bairro END AS bairro_cliente,
  CASE WHEN cl.cidade IS NULL THEN '' ELSE 'Cidade: ' || cl.cidade END AS cidade_cliente,
  CASE WHEN cl.cep IS NULL THEN '' ELSE 'Cep: ' || cl.cep END AS cep_cliente,
  CASE WHEN cl.uf IS NULL THEN '' ELSE 'UF: ' || cl.uf END AS uf_cliente,
  l.sequencial_local_entrega,
  CASE WHEN :LOCAL_ENTREGA::integer = 0 THEN NULL WHEN l.endereco IS NULL THEN ''
       ELSE 'Endereço: ' || l.endereco || ' ' || coalesce(l.numero, '') END AS endereco_local_entrega,
  CASE WHEN :LOCAL_ENTREGA::integer = 0 THEN NULL WHEN l.bairro IS NULL THEN '' ELSE 'Bairro: ' || l.bairro END AS bairro_local_entrega,
  CASE WHEN :LOCAL_ENTREGA::integer = 0 THEN NULL WHEN l.cidade IS NULL THEN '' ELSE 'Cidade: ' || l.cidade END AS cidade_local_entrega,
  CASE WHEN :LOCAL_ENTREGA::integer = 0 THEN NULL WHEN l.cep IS NULL THEN '' ELSE 'Cep: ' || l.cep END AS cep_local_entrega,
  CASE WHEN :LOCAL_ENTREGA::integer = 0 THEN NULL WHEN l.uf IS NULL THEN '' ELSE 'UF: ' || l.uf END AS uf_local_entrega,
  erp_fin.pkg_cliente__retorna_local_entrega(cl.codigo_cliente, l.sequencial_local_entrega) AS descricao_local_entrega
  FROM erp_fin.cliente cl
  LEFT JOIN erp_fin.local_entrega l ON l.codigo_cliente = cl.codigo_cliente
        AND (:SEQUENCIAL_LOCAL_ENTREGA::bigint = 0 OR l.sequencial_local_entrega = :SEQUENCIAL_LOCAL_ENTREGA::bigint)
 WHERE cl.codigo_cliente = :CODIGO_CLIENTE::bigint
 ORDER BY l.sequencial_local_entrega)";

}  // namespace

// Builds the controls, binds them to the header's data source and wires the handlers; it opens no
// query and reads no order. The panels, tabs and edits it does not create itself
// (pnlNotaDevolucao, tabRemessaContaOrdem, PageControl1, Tab_LocalEntrega, DBEdit1, DBEdit4,
// DBEdit12, B_Cliente, AdrockDBDateTimeEdit1) must exist before the call. The combo boxes stay
// without rows until AtualizaModalidadeFrete and AbreLocalEntrega open their queries.
void TF_DigitacaoPedidoDetalhe::CriaCabecalhoEntrega()
{
    // The controls write straight into the main form's dataset, so F_DigitacaoPedido must already
    // be there when the header is built.
    TDataSource *ds = F_DigitacaoPedido->DS_MainTable;
    // Makes an edit bound to one header field. It captures ds by reference, which is fine because
    // it is used only while this method runs.
    auto edit = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    // Sales team and return invoice: on the header.
    auto *equipe = new TPanel(this, QStringLiteral("Panel_EquipeVenda"));
    auto *le = new QHBoxLayout(equipe);
    dbEquipeVenda = edit(equipe, "dbEquipeVenda", "CODIGO_EQUIPE_VENDA");
    lblDescricaoEquipeVenda = new TLabel(equipe, QStringLiteral("lblDescricaoEquipeVenda"));
    le->addWidget(new TLabel(equipe, {}, QStringLiteral("Equipe de Venda")));
    le->addWidget(dbEquipeVenda);
    b_EquipeVenda = new TSpeedButton(equipe, QStringLiteral("b_EquipeVenda"), QStringLiteral("..."));
    le->addWidget(b_EquipeVenda);
    le->addWidget(lblDescricaoEquipeVenda, 1);
    // Position 1 puts the team panel second in the client layout, so reordering what was added
    // there before moves this panel too.
    ClientLayout()->insertWidget(1, equipe);
    auto *ln = new QHBoxLayout(pnlNotaDevolucao);
    DBNotaDevolucao = edit(pnlNotaDevolucao, "DBNotaDevolucao", "NOTA_DEVOLUCAO");
    lblNotaDevolucao = new TLabel(pnlNotaDevolucao, QStringLiteral("lblNotaDevolucao"));
    ln->addWidget(new TLabel(pnlNotaDevolucao, {}, U("Chave Nota Devolução")));
    ln->addWidget(DBNotaDevolucao);
    b_nota_dev = new TSpeedButton(pnlNotaDevolucao, QStringLiteral("b_nota_dev"), QStringLiteral("..."));
    ln->addWidget(b_nota_dev);
    ln->addWidget(lblNotaDevolucao, 1);

    // Remittance client: its tab.
    auto *lr = new QHBoxLayout(tabRemessaContaOrdem);
    DBEdit15 = edit(tabRemessaContaOrdem, "DBEdit15", "CODIGO_CLIENTE_REMESSA");
    lblRazaoClienteRemessa = new TLabel(tabRemessaContaOrdem, QStringLiteral("lblRazaoClienteRemessa"));
    lr->addWidget(new TLabel(tabRemessaContaOrdem, {}, QStringLiteral("Cliente Nota Remessa")));
    lr->addWidget(DBEdit15);
    SpeedButton4 = new TSpeedButton(tabRemessaContaOrdem, QStringLiteral("SpeedButton4"), QStringLiteral("..."));
    lr->addWidget(SpeedButton4);
    lr->addWidget(lblRazaoClienteRemessa, 1);

    // Freight: its tab.
    TabFretes = new TTabSheet(PageControl1, QStringLiteral("TabFretes"), QStringLiteral("&Fretes"));
    auto *lf = new QGridLayout(TabFretes);
    // Created without an owner, as is Q_LocalEntrega further down; DestroiCabecalhoEntrega deletes
    // both, together with their data sources.
    Q_ModalidadePadrao = new TQuery(QStringLiteral("Q_ModalidadePadrao"));
    // The SQL compares with IS DISTINCT FROM so that a client without a modality still gets the
    // whole list; a plain <> against null would return no row from the first half. The layout test
    // looks at the first character only: '4.00' gives '4' and offers modalities 3 and 4, '3.10'
    // gives '3' and hides them, and a missing version counts as '0' and hides them as well.
    Q_ModalidadePadrao->SQL.SetText(QString::fromUtf8(SqlModalidades));
    DS_ModalidadePadrao = new TDataSource(Q_ModalidadePadrao);
    dblkModalidadeFrete = new TDBLookupComboBox(TabFretes, QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->SetDataSource(ds);
    dblkModalidadeFrete->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    // The list comes from Q_ModalidadePadrao while the chosen code is stored in the order: the key
    // field must be the list column that matches the order's CODIGO_MODALIDADE_FRETE.
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));
    chkCobrarFrete = new TDBCheckBox(TabFretes, QStringLiteral("chkCobrarFrete"), QStringLiteral("Cobrar Frete do Cliente"));
    chkCobrarFrete->SetDataSource(ds);
    chkCobrarFrete->SetDataField(QStringLiteral("COBRAR_FRETE_VENDA"));
    // The freight handlers compare COBRAR_FRETE_VENDA with the number 1, so the ticked value has
    // to stay "1".
    chkCobrarFrete->SetValueChecked(QStringLiteral("1"));
    chkCobrarFrete->SetValueUnchecked(QStringLiteral("0"));
    edtValorFrete = edit(TabFretes, "edtValorFrete", "VALOR_FRETE");
    lf->addWidget(new TLabel(TabFretes, {}, QStringLiteral("Modalidade Frete")), 0, 0);
    lf->addWidget(dblkModalidadeFrete, 0, 1);
    lf->addWidget(chkCobrarFrete, 1, 1);
    lf->addWidget(new TLabel(TabFretes, {}, QStringLiteral("Valor do Frete ")), 2, 0);
    lf->addWidget(edtValorFrete, 2, 1);

    // Delivery place: the client's address and the place, on the tab "&Entrega".
    GroupBox6 = new TGroupBox(Tab_LocalEntrega, QStringLiteral("GroupBox6"), U("Endereço do Cliente"));
    auto *l6 = new QVBoxLayout(GroupBox6);
    // Each entry pairs the address of a label member with its object name, so the loop can fill
    // the member itself. Only the first entry spells out std::pair: the element type is deduced
    // from it and the braced ones convert to it.
    for (auto [rotulo, nome] : {std::pair{&lb_endereco_cliente, "lb_endereco_cliente"}, {&lb_bairro_cliente, "lb_bairro_cliente"},
                                {&lb_cidade_cliente, "lb_cidade_cliente"}, {&lb_cep_cliente, "lb_cep_cliente"},
                                {&lb_uf_cliente, "lb_uf_cliente"}}) {
        *rotulo = new TLabel(GroupBox6, QString::fromLatin1(nome));
        l6->addWidget(*rotulo);
    }
    GroupBox1 = new TGroupBox(Tab_LocalEntrega, QStringLiteral("GroupBox1"), QStringLiteral("Local de Entrega"));
    auto *l1 = new QGridLayout(GroupBox1);
    check_enderecoprincipal = new TCheckBox(GroupBox1, QStringLiteral("check_enderecoprincipal"), U("Endereço Principal"));
    check_outro = new TCheckBox(GroupBox1, QStringLiteral("check_outro"), QStringLiteral("Outro"));
    B_Local_Entrega = new TSpeedButton(GroupBox1, QStringLiteral("B_Local_Entrega"), QStringLiteral("..."));
    Q_LocalEntrega = new TQuery(QStringLiteral("Q_LocalEntrega"));
    // The client is left-joined to its places, so a client without any place still yields one row
    // with its own address. The place number 0 lifts the restriction to a single place.
    Q_LocalEntrega->SQL.SetText(QString::fromUtf8(SqlLocalEntrega));
    DS_LocalEntrega = new TDataSource(Q_LocalEntrega);
    DBLookupComboBox2 = new TDBLookupComboBox(GroupBox1, QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->SetDataSource(ds);
    DBLookupComboBox2->SetDataField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListSource(DS_LocalEntrega);
    DBLookupComboBox2->SetKeyField(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    DBLookupComboBox2->SetListField(QStringLiteral("ENDERECO_LOCAL_ENTREGA"));
    l1->addWidget(check_enderecoprincipal, 0, 0);
    l1->addWidget(check_outro, 0, 1);
    l1->addWidget(DBLookupComboBox2, 1, 0, 1, 2);
    l1->addWidget(B_Local_Entrega, 1, 2);
    // Rows 0 and 1 hold the two check boxes and the combo box with its button, so the four place
    // labels take rows 2 to 5, each across the three columns.
    int linha = 2;
    for (auto [rotulo, nome] : {std::pair{&lb_bairro_local_entrega, "lb_bairro_local_entrega"},
                                {&lb_cidade_local_entrega, "lb_cidade_local_entrega"},
                                {&lb_cep_local_entrega, "lb_cep_local_entrega"}, {&lb_uf_local_entrega, "lb_uf_local_entrega"}}) {
        *rotulo = new TLabel(GroupBox1, QString::fromLatin1(nome));
        l1->addWidget(*rotulo, linha++, 0, 1, 3);
    }
    // The two boxes are laid out only when the tab has a box layout; with another kind, or none,
    // the cast gives null and they remain plain children of the tab.
    if (auto *lt = qobject_cast<QBoxLayout *>(Tab_LocalEntrega->layout())) {
        lt->addWidget(GroupBox6);
        lt->addWidget(GroupBox1);
    }
    check_enderecoprincipal->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick);
    check_outro->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::check_outroClick);
    // A click on the combo box and leaving it both end in DBLookupComboBox2CloseUp, which brings
    // the four place labels in line with the key.
    DBLookupComboBox2->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp);
    DBLookupComboBox2->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit);
    B_Local_Entrega->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick);

    // The four buttons lead to lookups that write the chosen value and then call these same exit
    // handlers themselves, so a value gets the same check whether it was typed or picked.
    dbEquipeVenda->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);
    b_EquipeVenda->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick);
    SpeedButton4->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::SpeedButton4Click);
    b_nota_dev->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_nota_devClick);
    // F3 opens the field's lookup (the remittance client's even while its button is disabled);
    // Esc in the client edit goes back to the agent.
    auto f3 = [](TSpeedButton *botao, bool mesmoDesabilitado) {
        // The button and the flag are captured by value, because the handler outlives both f3 and
        // this method.
        return [botao, mesmoDesabilitado](TObject *, WORD &Key, TShiftState) {
            // 114 is the virtual key code of F3. With false the key does nothing while the button
            // is disabled; with true the click is issued regardless.
            if (Key == 114 && (mesmoDesabilitado || botao->Enabled()))
                botao->Click();
        };
    };
    dbEquipeVenda->OnKeyDown = f3(b_EquipeVenda, false);
    DBEdit15->OnKeyDown = f3(SpeedButton4, true);
    DBNotaDevolucao->OnKeyDown = f3(b_nota_dev, false);
    DBEdit4->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == 114 && B_Cliente->Enabled())
            B_Cliente->Click();
        else if (Key == 27) {
            // An error while moving the focus is swallowed, so Esc then simply has no effect; 27
            // is the key code of Esc.
            try {
                DBEdit1->SetFocus();
            } catch (...) {
            }
        }
    };
    DBEdit12->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit12Exit);
    AdrockDBDateTimeEdit1->OnEnter = Handler(this, &TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter);
    AdrockDBDateTimeEdit1->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit);
    DBEdit15->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit15Exit);
    DBNotaDevolucao->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit);
    dblkModalidadeFrete->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp);
    chkCobrarFrete->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange);
}

// Each data source is deleted before the query it was built on. The pointers keep their old
// values, so this may run only once for each CriaCabecalhoEntrega, and neither query may be opened
// afterwards.
void TF_DigitacaoPedidoDetalhe::DestroiCabecalhoEntrega()
{
    delete DS_ModalidadePadrao;
    delete Q_ModalidadePadrao;
    delete DS_LocalEntrega;
    delete Q_LocalEntrega;
}

// ---- sales team --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(TObject *)
{
    // Finds the team's description and internal id from the code in the record. The lookup is
    // skipped when there is no code or the record has no changes, which leaves the label and
    // ID_EQUIPE_VENDA as they were.
    TQuery *m = M();
    if (m->FieldByName("CODIGO_EQUIPE_VENDA")->IsNull() || !RegistroAlterado(m))
        return;
    TQuery q;
    // The code column is cast to text because the parameter is passed as text. The join on the
    // users of the team limits the search to teams of the database user who is logged on, compared
    // without regard to case.
    q.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT eqp.id_equipe_venda, eqp.descricao FROM erp_ven.equipe_venda eqp"
        "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = eqp.codigo_equipe_venda"
        " WHERE eqp.codigo_equipe_venda::text = :CODIGO_EQUIPE_VENDA AND upper(u.username) = upper(session_user)"));
    q.ParamByName("CODIGO_EQUIPE_VENDA")->SetAsString(m->FieldByName("CODIGO_EQUIPE_VENDA")->AsString());
    q.Open();
    const bool achou = !q.IsEmpty();
    lblDescricaoEquipeVenda->SetCaption(achou ? q.FieldByName("DESCRICAO")->AsString() : QString());
    // The id follows the code: a code that does not exist, or belongs to a team the user is not
    // in, empties both the label and the id, while the typed code stays in its field.
    m->FieldByName("ID_EQUIPE_VENDA")->SetAsVariant(achou ? q.FieldByName("ID_EQUIPE_VENDA")->Value() : QVariant());
}

// Gives the team code only when the choice is unambiguous: the representative has exactly one team
// among those of the logged-on user. With team 5 alone the single row has QTDE 1 and the result is
// "5"; with teams 5 and 9 both rows carry QTDE 2 and the result is empty, as it is when there is
// no team.
QString TF_DigitacaoPedidoDetalhe::EquipeVendaRepresentante(double codigo_representante)
{
    TQuery q;
    // PostgreSQL has no DISTINCT inside a window count: the teams are counted in a subquery.
    q.SQL.SetText(QStringLiteral(
        "SELECT t.codigo_equipe_venda, (SELECT count(*) FROM (") + QStringLiteral(
        "SELECT DISTINCT mb.codigo_equipe_venda FROM erp_ven.equipe_venda_membro mb"
        "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = mb.codigo_equipe_venda"
        " WHERE (:REPRESENTANTE::bigint = 0 OR mb.codigo_representante = :REPRESENTANTE::bigint)"
        "   AND upper(u.username) = upper(session_user)) c) AS qtde"
        "  FROM (SELECT DISTINCT mb.codigo_equipe_venda FROM erp_ven.equipe_venda_membro mb"
        "          JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = mb.codigo_equipe_venda"
        "         WHERE (:REPRESENTANTE::bigint = 0 OR mb.codigo_representante = :REPRESENTANTE::bigint)"
        "           AND upper(u.username) = upper(session_user)) t"));
    // The SQL takes 0 as "any representative", so 0 asks whether the user has just one team with
    // members at all. The conversion drops any fraction of the double.
    q.ParamByName("REPRESENTANTE")->SetAsLargeInt(qint64(codigo_representante));
    q.Open();
    // Each row carries the same count, so either the first row is returned or none is.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("QTDE")->AsInteger() == 1)
            return q.FieldByName("CODIGO_EQUIPE_VENDA")->AsString();
    return {};
}

// ---- remittance client and return invoice ------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(TObject *)
{
    // Checks the remittance client against the order's representative. An empty field ends the
    // check at once, without touching the label.
    TQuery *m = M();
    if (m->FieldByName("CODIGO_CLIENTE_REMESSA")->IsNull())
        return;
    TQuery q;
    // A link counts as active only while both its exclusion date and its exclusion user are null;
    // a client whose link to this representative was ended is treated as not found.
    q.SQL.SetText(QStringLiteral(
        "SELECT c.codigo_cliente, e.nome FROM erp_fin.cliente c"
        "  JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente"
        "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
        " WHERE cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL AND cr.codigo_representante = :REPRESENTANTE"
        "   AND c.codigo_cliente = :CLIENTE ORDER BY e.fantasia"));
    q.ParamByName("REPRESENTANTE")->SetAsLargeInt(m->FieldByName("CODIGO_REPRESENTANTE")->AsLargeInt());
    q.ParamByName("CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE_REMESSA")->AsLargeInt());
    q.Open();
    if (!q.IsEmpty()) {
        lblRazaoClienteRemessa->SetCaption(q.FieldByName("NOME")->AsString());
        return;
    }
    MessageDlg(QStringLiteral("Cliente não Encontrado"), mtError, {mbOK});
    lblRazaoClienteRemessa->SetCaption(QString());
    // The refused code is taken out of the record, so the order cannot keep a remittance client
    // that failed the check. In browse state the record has to be put into edit first.
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName("CODIGO_CLIENTE_REMESSA")->Clear();
}

// Accepts a return invoice only if it is not in status F or C (a null status counts as 'A'), its
// category has solicitar_boletim_ocorrencia 1 and it belongs to the order's client. The result
// goes into NotaDevolucao_Ok. Without an invoice, or when the record is not being edited, nothing
// is checked and the flag keeps its value.
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(TObject *)
{
    TQuery *m = M();
    if (m->FieldByName("NOTA_DEVOLUCAO")->AsFloat() == 0 || !EmEdicao(m))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.nota_entrada, 'Nota: ' || t.nota_entrada || ' Série: ' || coalesce(t.serie, '') AS desc_entrada_dev"
        "  FROM erp_mat.nota_entrada t"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = t.sequencial_categoria_entrada"
        " WHERE t.sequencial_nota_entrada = :NOTA AND coalesce(t.situacao, 'A') NOT IN ('F', 'C')"
        "   AND c.solicitar_boletim_ocorrencia = 1 AND t.codigo_cliente = :CLIENTE"));
    q.ParamByName("NOTA")->SetAsLargeInt(m->FieldByName("NOTA_DEVOLUCAO")->AsLargeInt());
    q.ParamByName("CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    q.Open();
    if (q.IsEmpty()) {
        // Set before the message and Abort(), so the flag is already down when the handler is
        // broken off.
        NotaDevolucao_Ok = false;
        MessageDlg(U("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor "
                     "Verifique!"),
                   mtError, {mbOK});
        // Abort() is relied on not to return: the lines below read the row that was found, and
        // there is none here.
        Abort();
    }
    lblNotaDevolucao->SetCaption(q.FieldByName("DESC_ENTRADA_DEV")->AsString());
    // The flag must be set before CabecalhoCompleto() runs, just as DataEntrega_OK is in the
    // delivery date's exit.
    NotaDevolucao_Ok = true;
    CabecalhoCompleto();
}

// ---- freight -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(TObject *)
{
    // Only modalities 0 and 3 let the freight be charged to the client. For modality 1 with the
    // flag at 1, the flag goes to 0, the check box is disabled, and cxDBCheckBox1PropertiesChange
    // then locks the freight value and sets it to 0. It reads the modality from the record, so the
    // field must be set before a direct call.
    TQuery *m = M();
    const int modalidade = m->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger();
    if (modalidade != 0 && modalidade != 3) {
        // The flag is written only when it differs from 0, so running this for an order that
        // already has no charge does not put the record into edit.
        if (m->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() != 0) {
            if (!EmEdicao(m))
                m->Edit();
            m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        }
        chkCobrarFrete->SetEnabled(false);
        // Called directly because the value field has to follow the flag even when the flag was 0
        // already and nothing changed in the check box.
        cxDBCheckBox1PropertiesChange(chkCobrarFrete);
        return;
    }
    // On a closed order the check box is not enabled here; it keeps the state it had.
    if (m->FieldByName("FECHADO")->AsInteger() == 0)
        chkCobrarFrete->SetEnabled(true);
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// Keeps the freight value in step with the charge flag: without the charge the edit is read-only
// and grey, with it the edit opens. When the flag is 1 but the order is closed, neither branch
// applies and the edit stays as it was.
void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(TObject *)
{
    TQuery *m = M();
    if (m->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() != 1) {
        edtValorFrete->SetReadOnly(true);
        edtValorFrete->SetColor(clBtnFace);
        // The value is zeroed only while the record is being edited or inserted, so displaying an
        // order leaves a stored freight alone and does not start an edit.
        if (EmEdicao(m) && m->FieldByName("VALOR_FRETE")->AsFloat() > 0)
            m->FieldByName("VALOR_FRETE")->SetAsFloat(0);
    } else if (m->FieldByName("FECHADO")->AsInteger() == 0) {
        edtValorFrete->SetReadOnly(false);
        edtValorFrete->SetColor(clWindow);
    }
}

// Reloads the modalities for the order's client and company and, on a new order, proposes one. It
// has to run again whenever either of the two changes, since the list depends on both.
void TF_DigitacaoPedidoDetalhe::AtualizaModalidadeFrete()
{
    TQuery *m = M();
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    Q_ModalidadePadrao->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    Q_ModalidadePadrao->Open();
    // An order that already exists only gets its list refreshed; the modality it was saved with is
    // not replaced by the proposal.
    if (Q_ModalidadePadrao->IsEmpty() || m->State() != dsInsert)
        return;
    // The query sorts PADRAO 1 first and then by code, so the first row is the lowest code among
    // the defaults, or the lowest code of all when there is no default. With company default 1 and
    // a client without its own modality, the proposal is modality 1 and a charge flag of 0.
    Q_ModalidadePadrao->First();
    m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsVariant(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE")->Value());
    // Runs before the client's charge flag is read, because it decides from the new modality
    // whether the check box is enabled, and the next condition looks at that.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    if (chkCobrarFrete->isEnabled() || !chkCobrarFrete->ReadOnly())
        m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(Q_ModalidadePadrao->FieldByName("COBRAR_FRETE_VENDA")->AsInteger() == 1 ? 1 : 0);
    // Needed a second time because the flag may have changed since the call inside
    // dblkModalidadeFreteCloseUp. If it went from 0 to 1, the first pass locked the freight value
    // and this one opens it, provided the order is not closed.
    cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

// ---- the client's order number -------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::PermiteAlterarPedidoCliente()
{
    // The client's order number may be changed only on an order with SEQUENCIAL_PEDIDO_ORIGEM
    // filled in, and only while its outgoing invoice is not a type 1 document in status 'A'.
    TQuery *m = M();
    if (m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull())
        return false;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_nfe.nota_fiscal WHERE sequencial_nota = :NOTA AND tipo_documento = 1"
                                 " AND situacao = 'A'"));
    // Passed as a variant so that a null NOTA_SAIDA stays null: the comparison in the SQL then
    // matches no row and the change is allowed.
    q.ParamByName("NOTA")->SetAsVariant(m->FieldByName("NOTA_SAIDA")->Value());
    q.Open();
    return q.IsEmpty();
}

// Saves the client's order number on its own, by an UPDATE of that one column, instead of posting
// the whole header. The other pending changes of the record are not written by it.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(TObject *)
{
    TQuery *m = M();
    if (m->FieldByName("PEDIDO_CLIENTE")->IsNull() || !PermiteAlterarPedidoCliente())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("UPDATE erp_ven.pedido SET pedido_cliente = :PEDIDO_CLIENTE WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    q.ParamByName("PEDIDO_CLIENTE")->SetAsString(m->FieldByName("PEDIDO_CLIENTE")->AsString());
    q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    // Opened on the same database object the query uses, so the UPDATE runs inside it. If ExecSQL
    // throws, Commit() is not reached.
    TTransactionScope transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
}

// ---- delivery date -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter(TObject *)
{
    // CheckBox1 decides whether the order has a delivery date. While it is not ticked, entering
    // the field disables it and removes any date left there.
    if (CheckBox1->Checked())
        return;
    AdrockDBDateTimeEdit1->SetEnabled(false);
    TQuery *m = M();
    // Edit() is called only when there is a date to remove, so entering the field on an order
    // without one does not start an edit.
    if (!m->FieldByName("DATA_ENTREGA")->IsNull()) {
        if (!EmEdicao(m))
            m->Edit();
        m->FieldByName("DATA_ENTREGA")->Clear();
    }
}

// Refreshes the client's credit, then the date's flag, then the header's completeness, and only at
// the end tries to save. DataEntrega_OK is therefore current when CabecalhoCompleto() runs.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit(TObject *Sender)
{
    AtualizaCreditoCliente();
    DataEntrega_OK = !M()->FieldByName("DATA_ENTREGA")->IsNull();
    CabecalhoCompleto();
    AdrockDBDateTimeEdit1PropertiesChange(Sender);
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange(TObject *)
{
    TQuery *m = M();
    // Saves only an altered order that has SEQUENCIAL_PEDIDO_ORIGEM and whose close button is
    // disabled. Active() comes first because the tests after it read the record.
    if (!m->Active() || m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() || B_FecharPedido->isEnabled()
        || !RegistroAlterado(m))
        return;
    GravaEMantemEdicao();
}

// ---- delivery place ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(qint64 sequencialLocal, int local)
{
    // Reopens the place query for the order's client and refreshes the client's address labels.
    // With (0, 1) the list has all of the client's places, with (7, 1) only place 7, and with (0,
    // 0) the client's address is shown while the address texts of the places are null. The place
    // labels are not touched; callers set them afterwards.
    TQuery *m = M();
    Q_LocalEntrega->Close();
    // A missing client is passed as null rather than as a number. The query then returns no row
    // and the address labels are emptied.
    TField *cliente = m->FieldByName("CODIGO_CLIENTE");
    if (cliente->IsNull())
        Q_LocalEntrega->ParamByName("CODIGO_CLIENTE")->Clear();
    else
        Q_LocalEntrega->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(cliente->AsLargeInt());
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsLargeInt(sequencialLocal);
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA")->SetAsInteger(local);
    Q_LocalEntrega->Open();
    // The client's own address.
    const bool vazio = Q_LocalEntrega->IsEmpty();
    // Without a row there is no field to read, so each label gets an empty text. The client's
    // columns are the same in each row, so the current row will do however many places there are.
    auto texto = [&](const char *campo) { return vazio ? QString() : Q_LocalEntrega->FieldByName(campo)->AsString(); };
    lb_endereco_cliente->SetCaption(texto("ENDERECO_CLIENTE"));
    lb_bairro_cliente->SetCaption(texto("BAIRRO_CLIENTE"));
    lb_cidade_cliente->SetCaption(texto("CIDADE_CLIENTE"));
    lb_cep_cliente->SetCaption(texto("CEP_CLIENTE"));
    lb_uf_cliente->SetCaption(texto("UF_CLIENTE"));
}

namespace {
void LimpaRotulos(std::initializer_list<TLabel *> rotulos)
{
    for (TLabel *l : rotulos)
        l->SetCaption(QString());
}
}  // namespace

// The four place labels from the place the combo box shows; emptied without a key or a row.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(TObject *)
{
    // The tests run from cheap to dependent: a key, an open query, a row, and last Locate, which
    // also moves the query to the chosen place. The labels below read the current row, so they
    // rely on that move.
    const QVariant chave = DBLookupComboBox2->KeyValue();
    if (chave.isNull() || !chave.isValid() || !Q_LocalEntrega->Active() || Q_LocalEntrega->IsEmpty()
        || !Q_LocalEntrega->Locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), chave)) {
        LimpaRotulos({lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega});
        return;
    }
    lb_bairro_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("BAIRRO_LOCAL_ENTREGA")->AsString());
    lb_cidade_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("CIDADE_LOCAL_ENTREGA")->AsString());
    lb_cep_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("CEP_LOCAL_ENTREGA")->AsString());
    lb_uf_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("UF_LOCAL_ENTREGA")->AsString());
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(TObject *Sender) { DBLookupComboBox2CloseUp(Sender); }

namespace {
// The main address: the order keeps no place.
void LimpaLocal(TQuery *m, TDBLookupComboBox *combo)
{
    // The combo box is emptied even when the order has no place, since it may still show an
    // earlier choice.
    combo->SetKeyValue(QVariant());
    TField *f = m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA");
    // Stops before Edit() when there is no place to remove, so showing an order with the main
    // address does not mark it as being edited.
    if (f->IsNull())
        return;
    if (!EmEdicao(m))
        m->Edit();
    f->Clear();
}
}  // namespace

// Exactly one of "Endereço Principal" and "Outro" is ticked: setting the other box's tick runs
// that box's handler as well.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(TObject *)
{
    // The user changes over by unticking the ticked box, as the other one is disabled. Unticking
    // this box ticks "Outro", whose handler runs inside this one; it finds this box already
    // unticked, so the calls end there. Both handlers then reopen the query, which works because
    // AbreLocalEntrega closes it first.
    Q_LocalEntrega->Close();
    int local;
    if (check_enderecoprincipal->Checked()) {
        check_outro->SetEnabled(false);
        check_outro->SetChecked(false);
        B_Local_Entrega->SetEnabled(false);
        local = 0;
        LimpaRotulos({lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega});
        // Drops the place from the order itself, not just from the screen: going back to "Outro"
        // afterwards starts without a place.
        LimpaLocal(M(), DBLookupComboBox2);
    } else {
        check_outro->SetEnabled(true);
        check_outro->SetChecked(true);
        B_Local_Entrega->SetEnabled(true);
        local = 1;
    }
    // Leaves only the ticked box enabled, so a click can untick it but the two cannot be ticked
    // together.
    check_enderecoprincipal->SetEnabled(check_enderecoprincipal->Checked());
    AbreLocalEntrega(0, local);
    // Comes after the query is open again, because the labels are read from its rows; for the main
    // address the key is empty and they are cleared.
    DBLookupComboBox2CloseUp(DBLookupComboBox2);
}

// Mirror of check_enderecoprincipalClick, with the combo box as the control it switches. The
// search button is switched only in the other handler, which runs from here when its tick changes.
void TF_DigitacaoPedidoDetalhe::check_outroClick(TObject *)
{
    Q_LocalEntrega->Close();
    int local;
    if (check_outro->Checked()) {
        DBLookupComboBox2->SetEnabled(true);
        check_enderecoprincipal->SetEnabled(false);
        check_enderecoprincipal->SetChecked(false);
        local = 1;
    } else {
        DBLookupComboBox2->SetEnabled(false);
        check_enderecoprincipal->SetEnabled(true);
        check_enderecoprincipal->SetChecked(true);
        local = 0;
        LimpaRotulos({lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega});
        // By now the other box's handler has usually cleared the place through its own LimpaLocal;
        // a second call finds the field null and changes nothing.
        LimpaLocal(M(), DBLookupComboBox2);
    }
    check_outro->SetEnabled(check_outro->Checked());
    AbreLocalEntrega(0, local);
    DBLookupComboBox2CloseUp(DBLookupComboBox2);
}

// Brings the boxes, the combo box and the labels in line with the order's record: no place means
// the main address. It only reads the order: with a place set, the handlers it triggers go through
// the branches that do not clear it, and without one LimpaLocal has nothing to remove.
void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega()
{
    TQuery *m = M();
    const bool principal = m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull();
    // The boxes' handlers run only on a change of the tick: set them both as the order stands.
    if (check_enderecoprincipal->Checked() != principal || check_outro->Checked() == principal) {
        (principal ? check_enderecoprincipal : check_outro)->SetChecked(true);
        (principal ? check_outro : check_enderecoprincipal)->SetChecked(false);
    }
    // Sets the enabled states outright, since no handler has run if the ticks already matched the
    // order.
    HabilitaLocalEntrega();
    AbreLocalEntrega(0, principal ? 0 : 1);
    // The key is set after the query is open, so that the combo box has the list in which to find
    // the place.
    DBLookupComboBox2->SetKeyValue(m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->Value());
    // A place the order refers to but the client's list no longer contains leaves the four labels
    // empty; the order's field is not changed.
    if (!principal && !Q_LocalEntrega->IsEmpty() && Q_LocalEntrega->Locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                                                                           m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->Value())) {
        lb_bairro_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("BAIRRO_LOCAL_ENTREGA")->AsString());
        lb_cidade_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("CIDADE_LOCAL_ENTREGA")->AsString());
        lb_cep_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("CEP_LOCAL_ENTREGA")->AsString());
        lb_uf_local_entrega->SetCaption(Q_LocalEntrega->FieldByName("UF_LOCAL_ENTREGA")->AsString());
    } else {
        LimpaRotulos({lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega});
    }
}

// Lets the user pick one of the client's places in the search form and stores it in the order,
// then shows it.
void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(TObject *)
{
    TQuery *m = M();
    if (m->FieldByName("CODIGO_CLIENTE")->IsNull()) {
        MessageDlg(U("É necessário informar o Cliente!"), mtWarning, {mbOK});
        // Puts the user in the client field when it can take the focus; a failure to do so is
        // ignored so that Abort() is still reached.
        try {
            if (DBEdit4->CanFocus())
                DBEdit4->SetFocus();
        } catch (...) {
        }
        Abort();
    }
    if (DBLookupComboBox2->CanFocus())
        DBLookupComboBox2->SetFocus();
    // The search form is created on first use and kept in a global pointer, so it is shared with
    // the lookups in PesquisaCabecalho.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    // The value returned is written to SEQUENCIAL_LOCAL_ENTREGA, so the place number must remain
    // the first column, to which the result column 1 points.
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT l.sequencial_local_entrega AS \"Local\", l.endereco AS \"Endereço\", l.numero AS \"Número\","
          " l.bairro AS \"Bairro\", l.cidade AS \"Cidade\""
          "  FROM erp_fin.cliente cl JOIN erp_fin.local_entrega l ON l.codigo_cliente = cl.codigo_cliente"
          " WHERE cl.codigo_cliente = :CODIGO_CLIENTE"),
        1, 1, 3, pgWordSearch, QString(), {{QStringLiteral("CODIGO_CLIENTE"), m->FieldByName("CODIGO_CLIENTE")->AsInteger()}});
    // A null or invalid result means nothing was chosen; returning here keeps the order out of
    // edit state.
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->SetAsVariant(escolhido);
    const qint64 local = m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->AsLargeInt();
    // Opens the query for the chosen place alone: after picking 7 the combo box lists just place
    // 7, until a call with 0 loads the client's whole list again.
    AbreLocalEntrega(local, m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->IsNull() ? 0 : 1);
    DBLookupComboBox2->SetKeyValue(m->FieldByName("SEQUENCIAL_LOCAL_ENTREGA")->Value());
    // Called by hand so the place labels are filled at once, without waiting for the user to leave
    // the combo box. It needs the key set and the query open, hence its place at the end.
    DBLookupComboBox2Exit(DBLookupComboBox2);
}

// Derives all four enabled states from the main address box alone, so that box must already show
// the right tick. The ticked box stays enabled for unticking, and the button and combo box are
// available only for another place.
void TF_DigitacaoPedidoDetalhe::HabilitaLocalEntrega()
{
    const bool principal = check_enderecoprincipal->Checked();
    check_enderecoprincipal->SetEnabled(principal);
    check_outro->SetEnabled(!principal);
    B_Local_Entrega->SetEnabled(!principal);
    DBLookupComboBox2->SetEnabled(!principal);
}

// ---- lookups of the header ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::PesquisaCabecalho(TDBEdit *edit, const QString &sql, int resultado, int coluna,
                                                  int operador, const QString &campo, const TValoresParametros &parametros,
                                                  void (TF_DigitacaoPedidoDetalhe::*saida)(TObject *))
{
    // Shared path of the header's lookups: search, write the chosen value into campo, then run the
    // field's own exit handler. The handler reads the record, so the value has to be written
    // before it is called.
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch, QString(), parametros);
    // Leaving the search without a choice changes nothing: no edit is started and the exit handler
    // is not run.
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *m = M();
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName(campo)->SetAsVariant(escolhido);
    (this->*saida)(edit);
}

// Offers the teams of the logged-on user only, the same restriction dbEquipeVendaExit applies, so
// a team picked here is found again there. Column 1, the code, is what goes into the field.
void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(TObject *)
{
    PesquisaCabecalho(dbEquipeVenda,
                      U("SELECT DISTINCT eqp.codigo_equipe_venda AS \"Código\", eqp.descricao AS \"Descrição\""
                        "  FROM erp_ven.equipe_venda eqp"
                        "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = eqp.codigo_equipe_venda"
                        " WHERE upper(u.username) = upper(session_user) ORDER BY 2"),
                      1, 2, 1, QStringLiteral("CODIGO_EQUIPE_VENDA"), {}, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);
}

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(TObject *)
{
    // With an agent on the order, its clients (active links) only; otherwise every client with a link.
    // "Código" is the client's code: the field and its exit hold the client, not its entity.
    TField *agente = M()->FieldByName("CODIGO_REPRESENTANTE");
    const bool comAgente = !agente->IsNull();
    // The condition and its parameter are added together or not at all, so the SQL never names a
    // parameter that is not supplied. The text goes inside the subquery because cr is not visible
    // outside it.
    const QString filtro = comAgente ? QStringLiteral(" WHERE cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL"
                                                      "   AND cr.codigo_representante = :CODIGO_REPRESENTANTE")
                                     : QString();
    TValoresParametros p;
    if (comAgente)
        p.append({QStringLiteral("CODIGO_REPRESENTANTE"), agente->AsInteger()});
    // A client can have several representative links, and DISTINCT reduces them to one line per
    // client. The outer SELECT sorts by its second column, the trade name.
    PesquisaCabecalho(DBEdit15,
                      U("SELECT * FROM (SELECT DISTINCT c.codigo_cliente AS \"Código\", e.fantasia AS \"Fantasia\","
                        " e.nome AS \"Razão Social\", e.cpf_cnpj AS \"CNPJ\" FROM erp_fin.cliente c"
                        "  JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente"
                        "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade")
                          + filtro + QStringLiteral(") x ORDER BY 2"),
                      1, 2, 3, QStringLiteral("CODIGO_CLIENTE_REMESSA"), p, &TF_DigitacaoPedidoDetalhe::DBEdit15Exit);
}

// Lists the open return invoices of the order's company, latest entry first, for any client. The
// match with the order's client is made only by DBNotaDevolucaoExit after the choice, so picking
// another client's invoice ends in its error message.
void TF_DigitacaoPedidoDetalhe::b_nota_devClick(TObject *)
{
    PesquisaCabecalho(DBNotaDevolucao,
                      U("SELECT t.sequencial_nota_entrada AS \"Chave\", t.especie AS \"Espécie\", t.serie AS \"Série\","
                        " t.nota_entrada AS \"Documento\", t.data_emissao AS \"Data Emissão\", t.data_entrada AS \"Data Entrada\","
                        " cl.codigo_cliente AS \"Código Cliente\", cl.razao_social AS \"Razão Social\", cl.cgc AS \"CNPJ\""
                        "  FROM erp_mat.nota_entrada t"
                        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = t.sequencial_categoria_entrada"
                        "  JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
                        " WHERE t.situacao NOT IN ('F', 'C') AND c.solicitar_boletim_ocorrencia = 1"
                        "   AND t.codigo_empresa = :CODIGO_EMPRESA ORDER BY t.data_entrada DESC"),
                      1, 4, 3, QStringLiteral("NOTA_DEVOLUCAO"),
                      {{QStringLiteral("CODIGO_EMPRESA"), M()->FieldByName("CODIGO_EMPRESA")->AsLargeInt()}},
                      &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit);
}
