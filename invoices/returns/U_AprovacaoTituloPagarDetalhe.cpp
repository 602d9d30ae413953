#include "U_AprovacaoTituloPagarDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Format.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_DevolucaoDigitacaoPedido.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Sessao.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QBoxLayout>

QPointer<TF_AprovacaoTituloPagarDetalhe> F_AprovacaoTituloPagarDetalhe;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const QString kFormato = QStringLiteral("##,###,##0.00");

TDBGrid *Grade(QWidget *pai, TDataSource *ds, const char *nome,
               std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    auto *g = new TDBGrid(pai, QString::fromLatin1(nome));
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    for (const auto &[campo, titulo] : colunas)
        g->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    return g;
}

// The title list's editor made a read-only view of the title.
void PreparaVisualizacao(TF_Titulo_Receber_Novo *lista)
{
    TF_Titulo_Receber_Novo_Detalhe *d = lista->Detalhe;
    if (!d)
        return;
    HabilitaEdicao(d, false);
    d->B_Sair->SetEnabled(true);
    d->Novo1->SetVisible(false);
    d->Grava1->SetVisible(false);
    d->b_parcela->setVisible(false);
}

void MostraTitulo(QObject *owner, QVariant empresa, double titulo)
{
    QPointer<TF_Titulo_Receber_Novo> lista = CreateForm<TF_Titulo_Receber_Novo>(owner);
    try {
        TQuery *q = lista->Q_Titulo_Receber;
        q->Close();
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(empresa);
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(titulo);
        q->ParamByName(QStringLiteral("ABERTO"))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QStringLiteral("S"));
        q->Open();
        PreparaVisualizacao(lista);
        lista->B_Altera->Click();
    } catch (...) {
        if (lista)
            lista->Free();
        throw;
    }
    if (lista)
        lista->Free();
}

}  // namespace

void AbreTituloReceberAprovacao(QObject *owner, qint64 empresa, double titulo, const std::function<void()> &religaTimer)
{
    try {
        MostraTitulo(owner, empresa, titulo);
    } catch (...) {
        if (religaTimer)
            religaTimer();
        throw;
    }
    if (religaTimer)
        religaTimer();
}

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(QObject *AOwner) : TF_Consult_Form(AOwner)
{
    SetName(QStringLiteral("F_AprovacaoTituloPagarDetalhe"));
    SetCaption(U("Detalhes da Devolução"));
    resize(980, 600);
    b_detalhe->SetCaption(QStringLiteral("&Título Receber"));
    b_imprime->SetCaption(QStringLiteral("&Pedido"));
    // Ctrl+T opens the title; the popup item "Pedido" (Ctrl+P) does nothing.
    PopupMenu3->Add(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"), TextToShortCut(QStringLiteral("Ctrl+T")))
        ->OnClick = [this](TObject *) { b_detalhe->Click(); };
    PopupMenu3->Add(QStringLiteral("Pedido1"), QStringLiteral("Pedido"), TextToShortCut(QStringLiteral("Ctrl+P")));

    auto *cab = new QHBoxLayout;
    for (auto [rotulo, label] : {std::pair{"Pedido", &L_Pedido}, std::pair{"Nota Fiscal", &L_NotaFiscal},
                                 std::pair{"Título", &L_Titulo}, std::pair{"Agente", &L_Agente}}) {
        cab->addWidget(new TLabel(this, {}, U(rotulo)));
        *label = new TLabel(this, QString::fromLatin1("L_%1").arg(QString::fromUtf8(rotulo).remove(QLatin1Char(' '))));
        cab->addWidget(*label, 1);
    }
    ClientLayout()->addLayout(cab);

    Q_Detalhes.SetName(QStringLiteral("Q_Detalhes"));
    Q_Detalhes.SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.numero_titulo,\n"
        "       (SELECT DISTINCT r.sequencial_pedido FROM erp_fin.relacionamento_titulo_receber r\n"
        "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND r.sequencial_pedido IS NOT NULL\n"
        "         LIMIT 1) AS sequencial_pedido,\n"
        "       to_char(t.codigo_representante, 'FM00000000') || ' - ' || rp.razao_social AS representante,\n"
        "       substr(erp_ven.notas_pedido((SELECT r.sequencial_pedido FROM erp_fin.relacionamento_titulo_receber r\n"
        "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber AND r.sequencial_pedido IS NOT NULL\n"
        "         LIMIT 1)), 1, 100) AS nota_saida\n"
        "  FROM erp_fin.titulo_receber t LEFT JOIN erp_fin.representante rp ON rp.codigo_representante = t.codigo_representante\n"
        " WHERE t.sequencial_titulo_receber = :sequencial_titulo_receber"));
    Q_Instrucao.SetName(QStringLiteral("Q_Instrucao"));
    Q_Instrucao.SQL.SetText(QStringLiteral(
        "SELECT it.data, it.codigo_instrucao_cobranca, it.usuario, it.complemento, it.sequencial_instrucao_receber,\n"
        "       it.sequencial_titulo_receber, it.usuario_criacao AS username, ic.descricao, it.numero_remessa,\n"
        "       rm.data AS data_remessa, rt.data AS data_retorno, it.sequencial_retorno,\n"
        "       substr(it.observacao, 1, 250) AS observacao_mostrar, it.observacao\n"
        "  FROM erp_fin.instrucao_titulo it\n"
        "  LEFT JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca\n"
        "  LEFT JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
        // Remittances are numbered per account: the one of the title's account sent the instruction.
        "  LEFT JOIN erp_fin.remessa rm ON rm.numero_remessa = it.numero_remessa AND rm.codigo_empresa = t.codigo_empresa\n"
        "                              AND rm.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
        "  LEFT JOIN erp_fin.retorno rt ON rt.sequencial_retorno = it.sequencial_retorno\n"
        " WHERE it.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY it.data, it.sequencial_instrucao_receber"));
    // One row per discounted item and debit row of the agent's current account of the order.
    Q_Comissao.SetName(QStringLiteral("Q_Comissao"));
    Q_Comissao.SQL.SetText(QStringLiteral(
        "SELECT x.*, sum(x.desconto) OVER () AS desconto_total FROM (\n"
        "SELECT p.nome AS produto, i.quantidade_devolvida, i.desconto, m.descricao AS motivo,\n"
        "       coalesce(c.valor, 0) AS desc_comissao,\n"
        "       CASE i.tipo_devolucao WHEN 'D' THEN 'Devolução' WHEN 'B' THEN 'Bonificação' WHEN 'Q' THEN 'Quebra de Peso'\n"
        "            WHEN 'R' THEN 'Refaturamento' END AS tipo_devolucao\n"
        "  FROM erp_ven.item_pedido i\n"
        "  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
        "  LEFT JOIN erp_ven.motivo_devolucao_venda m ON m.codigo_motivo_devolucao_venda = i.codigo_motivo_devolucao\n"
        "  LEFT JOIN (SELECT a.* FROM erp_fin.conta_corrente_agente a\n"
        "               LEFT JOIN erp_fin.especie_comissao e ON e.id_especie_comissao = a.id_especie_comissao\n"
        "              WHERE a.sequencial_pedido = :sequencial_pedido AND (e.operacao = 'D' OR e.operacao IS NULL)) c\n"
        "         ON c.sequencial_pedido = i.sequencial_pedido\n"
        " WHERE i.sequencial_pedido = :sequencial_pedido AND coalesce(i.desconto, 0) <> 0) x\n"
        " ORDER BY x.produto"));
    Q_ContaCorrente.SetName(QStringLiteral("Q_ContaCorrente"));
    Q_ContaCorrente.SQL.SetText(QStringLiteral(
        "SELECT a.*, CASE WHEN a.tipo_liberacao = 'D' THEN 'D' ELSE 'C' END AS tipo,\n"
        "       sum(CASE WHEN coalesce(a.tipo_liberacao, ' ') <> 'D' THEN a.valor_base END) OVER () AS valor_pedido,\n"
        "       sum(CASE WHEN coalesce(a.tipo_liberacao, ' ') <> 'D' THEN a.valor END) OVER () AS valor_comissao,\n"
        "       sum(CASE WHEN a.tipo_liberacao = 'D' THEN a.valor END) OVER () AS extorno_comissao\n"
        "  FROM erp_fin.conta_corrente_agente a\n"
        " WHERE a.sequencial_pedido = :sequencial_pedido\n"
        " ORDER BY a.data_criacao, a.id_conta_corrente_agente"));
    DS_Instrucao.SetDataSet(&Q_Instrucao);
    DS_Comissao.SetDataSet(&Q_Comissao);
    DS_ContaCorrente.SetDataSet(&Q_ContaCorrente);
    Q_Comissao.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"QUANTIDADE_DEVOLVIDA", "DESCONTO", "DESC_COMISSAO"})
            Q_Comissao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(kFormato);
    };
    Q_ContaCorrente.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"})
            Q_ContaCorrente.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(kFormato);
    };

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    TabInstrucoes = new TTabSheet(PageControl1, QStringLiteral("TabInstrucoes"), U("Instruções"));
    TabItens = new TTabSheet(PageControl1, QStringLiteral("TabItens"), QStringLiteral("Itens Devolvidos"));
    TabContaCorrente = new TTabSheet(PageControl1, QStringLiteral("TabContaCorrente"), QStringLiteral("Conta Corrente"));
    GridInstrucao = Grade(TabInstrucoes, &DS_Instrucao, "GridInstrucao",
                          {{"DATA", "Data"}, {"USERNAME", "Usuário"}, {"DESCRICAO", "Descrição"},
                           {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"}});
    GridComissao = Grade(TabItens, &DS_Comissao, "GridComissao",
                         {{"PRODUTO", "Produto"}, {"QUANTIDADE_DEVOLVIDA", "Qtd Devolvida"}, {"DESCONTO", "Desconto"},
                          {"MOTIVO", "Motivo"}, {"DESC_COMISSAO", "Desc. Comissão"}, {"TIPO_DEVOLUCAO", "Tipo"}});
    GridContaCorrente = Grade(TabContaCorrente, &DS_ContaCorrente, "GridContaCorrente",
                              {{"TIPO", "Tipo"}, {"DATA_CRIACAO", "Data Criação"}, {"USUARIO", "Usuário"},
                               {"DATA", "Liberação"}, {"DOCUMENTO", "Documento"}, {"VALOR", "Comissão"},
                               {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "Alíquota"}});
    for (auto [aba, grade] : {std::pair{TabInstrucoes, GridInstrucao}, std::pair{TabItens, GridComissao},
                              std::pair{TabContaCorrente, GridContaCorrente}}) {
        auto *l = new QVBoxLayout(aba);
        l->addWidget(grade);
    }
    L_DescontoTotal = new TLabel(TabItens, QStringLiteral("L_DescontoTotal"));
    TabItens->layout()->addWidget(L_DescontoTotal);
    ClientLayout()->addWidget(PageControl1, 1);

    auto *rodape = new QHBoxLayout;
    for (auto [rotulo, label, nome] : {std::tuple{"Total Valor Base", &L_ValorPedido, "L_ValorPedido"},
                                       std::tuple{"Comissão", &L_ValorComissao, "L_ValorComissao"},
                                       std::tuple{"Extorno Comissão", &L_ExtornoComissao, "L_ExtornoComissao"}}) {
        rodape->addWidget(new TLabel(this, {}, U(rotulo)));
        *label = new TLabel(this, QString::fromLatin1(nome));
        rodape->addWidget(*label, 1);
    }
    ClientLayout()->addLayout(rodape);

    b_detalhe->OnClick = [this](TObject *s) { b_detalheClick(s); };
    b_imprime->OnClick = [this](TObject *s) { b_imprimeClick(s); };
    titulo_historico = false;
}

TF_AprovacaoTituloPagarDetalhe::~TF_AprovacaoTituloPagarDetalhe()
{
    for (TDBGrid *g : {GridInstrucao, GridComissao, GridContaCorrente})
        g->SetDataSource(nullptr);
}

void TF_AprovacaoTituloPagarDetalhe::AbreConsultas(double titulo, double pedido)
{
    Q_Detalhes.Close();
    Q_Detalhes.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
    Q_Detalhes.Open();
    Q_Instrucao.Close();
    Q_Instrucao.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
    Q_Instrucao.Open();
    Q_Comissao.Close();
    Q_Comissao.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_Comissao.Open();
    Q_ContaCorrente.Close();
    Q_ContaCorrente.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    Q_ContaCorrente.Open();

    auto texto = [](TQuery &q, const char *campo) {
        return q.IsEmpty() ? QString() : q.FieldByName(QString::fromLatin1(campo))->AsString();
    };
    auto valor = [](TQuery &q, const char *campo) {
        return q.IsEmpty() ? FormatFloat(kFormato, 0) : FormatFloat(kFormato, q.FieldByName(QString::fromLatin1(campo))->AsFloat());
    };
    L_Pedido->SetCaption(texto(Q_Detalhes, "sequencial_pedido"));
    L_NotaFiscal->SetCaption(texto(Q_Detalhes, "nota_saida"));
    L_Titulo->SetCaption(texto(Q_Detalhes, "numero_titulo"));
    L_Agente->SetCaption(texto(Q_Detalhes, "representante"));
    L_DescontoTotal->SetCaption(valor(Q_Comissao, "desconto_total"));
    L_ValorPedido->SetCaption(valor(Q_ContaCorrente, "valor_pedido"));
    L_ValorComissao->SetCaption(valor(Q_ContaCorrente, "valor_comissao"));
    L_ExtornoComissao->SetCaption(valor(Q_ContaCorrente, "extorno_comissao"));
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(TObject *Sender)
{
    TF_Consult_Form::FormShow(Sender);
    if (titulo_historico) {
        AbreConsultas(tituloHistorico, pedidoHistorico);
    } else {
        Q_Detalhes.Close();
        Q_Detalhes.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(tituloAprovacao);
        Q_Detalhes.Open();
        AbreConsultas(tituloAprovacao,
                      Q_Detalhes.IsEmpty() ? 0 : Q_Detalhes.FieldByName(QStringLiteral("sequencial_pedido"))->AsFloat());
    }
    PageControl1->SetActivePage(TabInstrucoes);
    b_imprime->SetEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(TObject *)
{
    if (!titulo_historico) {
        AbreTituloReceberAprovacao(this, empresaAprovacao, tituloAprovacao, religaTimerAprovacao);
        return;
    }
    MostraTitulo(this, EmpresaAtual(), tituloHistorico);
}

void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(TObject *)
{
    if (titulo_historico || Q_Detalhes.IsEmpty())
        return;
    QPointer<TF_DevolucaoMercadoriaAssistente> assistente = CreateForm<TF_DevolucaoMercadoriaAssistente>(this);
    QPointer<TF_DevolucaoDigitacaoPedido> entrada = CreateForm<TF_DevolucaoDigitacaoPedido>(this);
    F_DevolucaoMercadoriaAssistente = assistente;
    F_DevolucaoDigitacaoPedido = entrada;
    auto libera = [&] {
        if (entrada)
            entrada->Free();
        if (assistente)
            assistente->Free();
    };
    try {
        assistente->AbrePedido(Q_Detalhes.FieldByName(QStringLiteral("sequencial_pedido"))->AsFloat());
        entrada->Assistente = assistente;
        HabilitaEdicao(entrada, false);
        entrada->B_Sair->SetEnabled(true);
        entrada->AlteraRegistro(&assistente->Q_Pedido);
    } catch (...) {
        libera();
        throw;
    }
    libera();
}
