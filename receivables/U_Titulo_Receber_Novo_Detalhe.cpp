#include "U_Titulo_Receber_Novo_Detalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "Format.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "ToolEdit.h"
#include "U_Acompanhamento_Titulo_Receber.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Sessao.h"
#include "U_GerarParcelasContasReceber.h"
#include "U_PesquisaGlobal.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "Variants.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

TField *F(TDataSet *t, const char *nome) { return t->FieldByName(QString::fromLatin1(nome)); }

QVariant Um(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields.Fields(0)->Value();
}

bool Vazio(const TField *f) { return f->IsNull() || Trim(f->AsString()).isEmpty(); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QObject *AOwner, TF_Titulo_Receber_Novo *lista)
    : TF_DetailGrid2(AOwner), Lista(lista), DS(lista->DS_Titulo_Receber)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Título a Receber"));
    if (!F_Titulo_Receber_Novo_Detalhe)
        F_Titulo_Receber_Novo_Detalhe = this;

    b_parcela = new TSpeedButton(ToolBar1, QStringLiteral("b_parcela"), QStringLiteral("G&erar Parcelas"));
    b_parcela->SetHint(QStringLiteral("Gera as parcelas do Título"));
    B_EnviarAprovacao = new TSpeedButton(ToolBar1, QStringLiteral("B_EnviarAprovacao"), QStringLiteral("Enviar Aprovação"));
    B_EnviarAprovacao->SetHint(QStringLiteral("Enviar Título para Aprovação"));

    pnlSituacaoAprovacao = new TPanel(this, QStringLiteral("pnlSituacaoAprovacao"));
    auto *la = new QHBoxLayout(pnlSituacaoAprovacao);
    Label_Aprovacao = new TLabel(pnlSituacaoAprovacao, QStringLiteral("Label_Aprovacao"), QStringLiteral("Aprovação"));
    la->addWidget(Label_Aprovacao);
    auto *situacao = new TDBText(pnlSituacaoAprovacao, QStringLiteral("DBText_Situacao"));
    situacao->SetDataSource(DS);
    situacao->SetDataField(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"));
    la->addWidget(situacao);
    ClientLayout()->addWidget(pnlSituacaoAprovacao);

    PageControl1 = new TPageControl(this, QStringLiteral("PageControl1"));
    ClientLayout()->addWidget(PageControl1, 1);
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Documento"));
    TabSheet5 = new TTabSheet(PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("Instruções"));
    TabBoleto = new TTabSheet(PageControl1, QStringLiteral("TabBoleto"), QStringLiteral("Boleto"));
    TabSheet4 = new TTabSheet(PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Negociação"));
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Histórico Recebimento"));
    TabConversao = new TTabSheet(PageControl1, QStringLiteral("TabConversao"), QStringLiteral("Conversão"));
    TabSerasa = new TTabSheet(PageControl1, QStringLiteral("TabSerasa"), QStringLiteral("Serasa/PEFIN"));
    TabSheet7 = new TTabSheet(PageControl1, QStringLiteral("TabSheet7"), QStringLiteral("Lucros e Perdas"));
    TabSheet3 = new TTabSheet(PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Observações"));
    TabSheet6 = new TTabSheet(PageControl1, QStringLiteral("TabSheet6"), QStringLiteral("Comentários"));
    TabSheet8 = new TTabSheet(PageControl1, QStringLiteral("TabSheet8"), QStringLiteral("Comissão"));
    TabSheet9 = new TTabSheet(PageControl1, QStringLiteral("TabSheet9"), QStringLiteral("Hist. Cancelamento Baixa"));

    auto *g = new QGridLayout(TabSheet1);
    int linha = 0;
    auto edit = [&](TDBEdit *&e, const char *nome, const char *campo, const char *rotulo, TSpeedButton **sb = nullptr,
                    const char *nomeSb = nullptr, TLabel **lbl = nullptr) {
        auto *l = new TLabel(TabSheet1, QStringLiteral("Label_%1").arg(QLatin1String(nome)), QString::fromUtf8(rotulo));
        if (lbl)
            *lbl = l;
        e = new TDBEdit(TabSheet1, QString::fromLatin1(nome));
        e->SetDataSource(DS);
        e->SetDataField(QString::fromLatin1(campo));
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        if (sb) {
            *sb = new TSpeedButton(TabSheet1, QString::fromLatin1(nomeSb), QStringLiteral("..."));
            e->SetLookupButton(*sb);
            g->addWidget(*sb, linha, 2);
        }
        ++linha;
    };
    auto data = [&](TDBDateEdit *&e, const char *nome, const char *campo, const char *rotulo, TLabel **lbl = nullptr) {
        auto *l = new TLabel(TabSheet1, QStringLiteral("Label_%1").arg(QLatin1String(nome)), QString::fromUtf8(rotulo));
        if (lbl)
            *lbl = l;
        e = new TDBDateEdit(TabSheet1, QString::fromLatin1(nome));
        e->SetDataSource(DS);
        e->SetDataField(QString::fromLatin1(campo));
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        ++linha;
    };
    edit(DBEdit11, "DBEdit11", "CODIGO_EMPRESA_LOCAL", "Local", &SB_Local, "SB_Local");
    edit(DBEdit30, "DBEdit30", "CODIGO_EMPRESA", "Empresa", &SB_Empresa, "SB_Empresa");
    edit(DBEdit12, "DBEdit12", "CODIGO_ESPECIE", "Espécie", &SB_Especie, "SB_Especie");
    edit(DBEdit1, "DBEdit1", "NUMERO_TITULO", "Número");
    edit(DBEdit2, "DBEdit2", "CODIGO_CLIENTE", "Cliente", &SB_Cliente, "SB_Cliente");
    Label_CNPJ = new TLabel(TabSheet1, QStringLiteral("Label_CNPJ"));
    g->addWidget(Label_CNPJ, linha - 1, 3);
    edit(DBEdit14, "DBEdit14", "CODIGO_CLIENTE_EMITENTE", "Emitente", &SB_Emitente, "SB_Emitente");
    edit(DBEdit16, "DBEdit16", "CODIGO_REPRESENTANTE", "Agente", &SB_Agente, "SB_Agente");
    edit(DBEdit3, "DBEdit3", "CODIGO_EMPENHO", "Empenho", &SB_Empenho, "SB_Empenho", &Label_Empenho);
    edit(DBEdit15, "DBEdit15", "CODIGO_OBJETO_CUSTO", "Objeto Custo", &SB_ObjetoCusto, "SB_ObjetoCusto", &Label_ObjetoCusto);
    edit(DBEdit8, "DBEdit8", "ID_ESPECIE_COBRANCA", "Espécie Cobrança", &SB_EspecieCobranca, "SB_EspecieCobranca");
    edit(DBEdit27, "DBEdit27", "CODIGO_BANCO", "Banco", &SB_Banco, "SB_Banco");
    edit(DBEdit17, "DBEdit17", "NUMERO_CONTA", "Conta Corrente", &SB_Conta, "SB_Conta");
    Panel_Correspondente = new TPanel(TabSheet1, QStringLiteral("Panel_Correspondente"));
    DBEdit18 = new TDBEdit(Panel_Correspondente, QStringLiteral("DBEdit18"));
    DBEdit18->SetDataSource(DS);
    DBEdit18->SetDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    DBEdit18->SetReadOnly(true);
    (new QHBoxLayout(Panel_Correspondente))->addWidget(DBEdit18);
    g->addWidget(Panel_Correspondente, linha++, 1);
    edit(DBEdit13, "DBEdit13", "CODIGO_INDICE", "Moeda", &SB_Indice, "SB_Indice");
    Label_CotacaoDia = new TLabel(TabSheet1, QStringLiteral("Label_CotacaoDia"), QStringLiteral("Cotação Dia"));
    g->addWidget(Label_CotacaoDia, linha - 1, 3);
    edit(DBEdit4, "DBEdit4", "VALOR", "Valor");
    edit(DBEdit5, "DBEdit5", "MULTA", "Multa");
    edit(DBEdit6, "DBEdit6", "MORA_DIARIA", "Mora Diária");
    edit(DBEdit7, "DBEdit7", "DESCONTO", "Desconto");
    data(DBDateEdit4, "DBDateEdit4", "DATA_DESCONTO", "Até");
    edit(DBEdit9, "DBEdit9", "DESPESAS", "Despesas");
    edit(DBEdit_Abatimento, "DBEdit_Abatimento", "ABATIMENTO", "Abatimento");
    DBEdit_Abatimento->SetReadOnly(true);
    edit(DBEdit20, "DBEdit20", "VALOR_FECHAMENTO_CAMBIO", "Valor Fechamento Câmbio");
    edit(DBEdit_NumeroTituloBanco, "DBEdit_NumeroTituloBanco", "NUMERO_TITULO_BANCO", "Nº Título Banco");
    DBEdit_NumeroTituloBanco->SetEnabled(false);
    data(AdrockDBDateTimeEdit1, "AdrockDBDateTimeEdit1", "DATA_EMISSAO", "Emissão", &Label_Emissao);
    data(DBDateEdit_VencimentoOriginal, "DBDateEdit_VencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL", "Vencimento Original");
    data(DBDateEdit_Vencimento, "DBDateEdit_Vencimento", "DATA_VENCIMENTO", "Vencimento");
    RG_Origem = new TDBRadioGroup(TabSheet1, QStringLiteral("RG_Origem"), QStringLiteral("Origem"));
    RG_Origem->SetDataSource(DS);
    RG_Origem->SetDataField(QStringLiteral("ORIGEM"));
    g->addWidget(RG_Origem, 0, 4, 8, 1);
    DBMemo1 = new TDBMemo(TabSheet1, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(DS);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo1->SetMaxLength(1024);
    g->addWidget(new TLabel(TabSheet1, QStringLiteral("Label_Observacao"), QStringLiteral("Observação")), linha, 0);
    g->addWidget(DBMemo1, linha++, 1, 1, 4);

    // Instructions
    auto *vi = new QVBoxLayout(TabSheet5);
    auto *bi = new QHBoxLayout;
    B_AdicionaInstrucao = new TSpeedButton(TabSheet5, QStringLiteral("B_AdicionaInstrucao"), QStringLiteral("Adiciona"));
    B_ModificaInstrucao = new TSpeedButton(TabSheet5, QStringLiteral("B_ModificaInstrucao"), QStringLiteral("Modifica"));
    B_ExcluiInstrucao = new TSpeedButton(TabSheet5, QStringLiteral("B_ExcluiInstrucao"), QStringLiteral("Exclui"));
    bi->addWidget(B_AdicionaInstrucao);
    bi->addWidget(B_ModificaInstrucao);
    bi->addWidget(B_ExcluiInstrucao);
    bi->addStretch(1);
    vi->addLayout(bi);
    Q_Instrucao = new TQuery(QStringLiteral("Q_Instrucao"));
    Q_Instrucao->SQL.SetText(QStringLiteral(
        "SELECT it.sequencial_instrucao_receber, it.sequencial_titulo_receber, it.codigo_instrucao_cobranca,"
        "       it.data, it.data_criacao, it.usuario, it.usuario_criacao AS username, it.complemento,"
        "       it.observacao, substr(it.observacao, 1, 250) AS observacao_mostrar, it.situacao_aprovacao,"
        "       it.id_boletim_ocorrencia_dev, ic.descricao, ic.necessita_aprovacao, ic.campo_modificacao,"
        "       coalesce(it.numero_remessa, rm.numero_remessa) AS numero_remessa, rm.data AS data_remessa,"
        "       it.sequencial_retorno,"
        "       rt.data AS data_retorno"
        "  FROM erp_fin.instrucao_titulo it"
        "  LEFT JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
        // The remittance that sent the instruction: the one it is tied to (its number shown beside
        // its date), else the one of its number among the remittances of the title's account and
        // company (numbered per account).
        "  LEFT JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber"
        "  LEFT JOIN LATERAL (SELECT r.data, r.numero_remessa FROM erp_fin.remessa r"
        "     WHERE (it.sequencial_remessa IS NOT NULL AND r.sequencial_remessa = it.sequencial_remessa)"
        "        OR (it.sequencial_remessa IS NULL AND r.numero_remessa = it.numero_remessa"
        "            AND r.sequencial_conta_corrente = t.sequencial_conta_corrente AND r.codigo_empresa = t.codigo_empresa)"
        "     ORDER BY r.sequencial_remessa DESC LIMIT 1) rm ON true"
        "  LEFT JOIN erp_fin.retorno rt ON rt.sequencial_retorno = it.sequencial_retorno"
        " WHERE it.sequencial_titulo_receber = :sequencial"
        " ORDER BY it.data_criacao, it.sequencial_instrucao_receber"));
    Upd_Instrucao = new TUpdateSQL;
    Upd_Instrucao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
        " sequencial_titulo_receber, data, usuario, complemento, observacao, data_criacao)"
        " VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :CODIGO_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA,"
        " :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)"));
    Upd_Instrucao->ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.instrucao_titulo SET observacao = :OBSERVACAO"
        " WHERE sequencial_instrucao_receber = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Upd_Instrucao->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_instrucao_receber = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER"));
    Q_Instrucao->SetCachedUpdates(true);
    Q_Instrucao->SetUpdateObject(Upd_Instrucao);
    DSQ_Instrucao_Titulo = new TDataSource(Q_Instrucao);
    Grid_Instrucao = new TDBGrid(TabSheet5, QStringLiteral("Grid_Instrucao"));
    Grid_Instrucao->SetDataSource(DSQ_Instrucao_Titulo);
    Grid_Instrucao->SetReadOnly(true);
    for (auto [c, t] : {std::pair{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave"}, {"DATA", "Data"}, {"USERNAME", "Usuário"},
                        {"CODIGO_INSTRUCAO_COBRANCA", "Instrução"}, {"DESCRICAO", "Descrição"},
                        {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO_MOSTRAR", "Observação"},
                        {"NUMERO_REMESSA", "Remessa"}, {"SEQUENCIAL_RETORNO", "Retorno"},
                        {"DATA_CRIACAO", "Data Criação"}})
        Grid_Instrucao->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vi->addWidget(Grid_Instrucao, 1);

    // Boleto tab: the boletos issued; the buttons call the boleto area's actions.
    auto *vb = new QVBoxLayout(TabBoleto);
    qryTituloReceberBoleto = new TQuery(QStringLiteral("qryTituloReceberBoleto"));
    qryTituloReceberBoleto->SQL.SetText(QStringLiteral(
        "SELECT b.id_titulo_receber_boleto, b.sequencial_titulo_receber, b.boleto_impresso, b.nome_arquivo,"
        "       b.usuario_criacao, b.data_criacao, b.origem, b.valor_boleto, b.justificativa,"
        "       CASE WHEN b.origem = 'A' THEN 'Faturamento' ELSE 'Manual' END AS descricao_origem"
        "  FROM erp_fin.titulo_receber_boleto b"
        " WHERE b.sequencial_titulo_receber = :sequencial"
        " ORDER BY b.data_criacao DESC, b.id_titulo_receber_boleto DESC"));
    DS_Boleto = new TDataSource(qryTituloReceberBoleto);
    Grid_Boleto = new TDBGrid(TabBoleto, QStringLiteral("Grid_Boleto"));
    Grid_Boleto->SetDataSource(DS_Boleto);
    Grid_Boleto->SetReadOnly(true);
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"DESCRICAO_ORIGEM", "Origem"}, {"DATA_CRIACAO", "Criação"}, {"USUARIO_CRIACAO", "Usuário"},
             {"VALOR_BOLETO", "Valor Boleto"}, {"JUSTIFICATIVA", "Justificativa"}})
        Grid_Boleto->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vb->addWidget(Grid_Boleto, 1);
    auto *hb = new QHBoxLayout;
    vb->addLayout(hb);
    B_Visualiza = new TSpeedButton(TabBoleto, QStringLiteral("B_Visualiza"), QStringLiteral("Visualiza"));
    B_Envia = new TSpeedButton(TabBoleto, QStringLiteral("B_Envia"), QStringLiteral("Envia"));
    B_Atualizar = new TSpeedButton(TabBoleto, QStringLiteral("B_Atualizar"), QStringLiteral("Atualizar"));
    B_Substituir = new TSpeedButton(TabBoleto, QStringLiteral("B_Substituir"), QStringLiteral("Substituir"));
    B_Complementar = new TSpeedButton(TabBoleto, QStringLiteral("B_Complementar"), QStringLiteral("Complementar"));
    for (TSpeedButton *b : {B_Visualiza, B_Envia, B_Atualizar, B_Substituir, B_Complementar}) {
        hb->addWidget(b);
        const QString acao = b->Caption();
        b->OnClick = [this, acao](TObject *) { BoletoClick(acao); };
    }
    hb->addStretch(1);

    // Serasa/PEFIN tab
    auto *vs = new QVBoxLayout(TabSerasa);
    Q_OrigemSerasa = new TQuery(QStringLiteral("Q_OrigemSerasa"));
    Q_OrigemSerasa->SQL.SetText(QStringLiteral(
        "SELECT t.codigo_empresa, t.sequencial_titulo_receber AS chave, ix.descricao AS descricao_indice,"
        "       e.codigo_especie, t.numero_titulo, t.data_vencimento, t.valor"
        "  FROM erp_fin.serasa_pefin_item_documento d"
        "  JOIN erp_fin.serasa_pefin_item i ON i.id_serasa_pefin_item = d.id_serasa_pefin_item AND i.tipo_comunicacao = 'B'"
        "  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber"
        "  LEFT JOIN erp_fin.indice ix ON ix.codigo_indice = t.codigo_indice"
        "  LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " WHERE d.id_serasa_pefin_item IN (SELECT d2.id_serasa_pefin_item FROM erp_fin.serasa_pefin_item_documento d2"
        "                                   WHERE d2.sequencial_titulo_receber = :sequencial)"
        " ORDER BY t.data_vencimento, t.sequencial_titulo_receber"));
    DS_OrigemSerasa = new TDataSource(Q_OrigemSerasa);
    Grid_OrigemSerasa = new TDBGrid(TabSerasa, QStringLiteral("Grid_OrigemSerasa"));
    Grid_OrigemSerasa->SetDataSource(DS_OrigemSerasa);
    Grid_OrigemSerasa->SetReadOnly(true);
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"}, {"DESCRICAO_INDICE", "Índice"},
             {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número"}, {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR", "Valor"}})
        Grid_OrigemSerasa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vs->addWidget(Grid_OrigemSerasa, 1);
    Q_BoletoSerasa = new TQuery(QStringLiteral("Q_BoletoSerasa"));
    Q_BoletoSerasa->SQL.SetText(QStringLiteral(
        "SELECT i.codigo_empresa, i.data_emissao, i.data_vencimento, i.valor_boleto, i.id_especie_cobranca,"
        "       i.id_serasa_pefin_item, i.sequencial_titulo_gerado, i.numero_titulo, i.numero_banco, i.data_base,"
        "       p.data_fechamento, p.usuario_fechamento, p.numero_remessa"
        "  FROM erp_fin.serasa_pefin_item i"
        "  JOIN erp_fin.serasa_pefin p ON p.id_serasa_pefin = i.id_serasa_pefin"
        " WHERE i.tipo_comunicacao = 'B'"
        "   AND EXISTS (SELECT 1 FROM erp_fin.serasa_pefin_item_documento d"
        "                WHERE d.id_serasa_pefin_item = i.id_serasa_pefin_item AND d.sequencial_titulo_receber = :sequencial)"
        " ORDER BY i.id_serasa_pefin_item DESC"));
    DS_BoletoSerasa = new TDataSource(Q_BoletoSerasa);
    Grid_BoletoSerasa = new TDBGrid(TabSerasa, QStringLiteral("Grid_BoletoSerasa"));
    Grid_BoletoSerasa->SetDataSource(DS_BoletoSerasa);
    Grid_BoletoSerasa->SetReadOnly(true);
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_EMPRESA", "Empresa"}, {"DATA_EMISSAO", "Emissão"}, {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR_BOLETO", "Valor Boleto"}, {"ID_ESPECIE_COBRANCA", "Espécie Cobrança"},
             {"ID_SERASA_PEFIN_ITEM", "Item"}, {"SEQUENCIAL_TITULO_GERADO", "Título Gerado"},
             {"NUMERO_TITULO", "Número"}, {"NUMERO_BANCO", "Número Banco"}, {"DATA_BASE", "Data Base"},
             {"DATA_FECHAMENTO", "Data Fechamento"}, {"USUARIO_FECHAMENTO", "Usuário Fechamento"},
             {"NUMERO_REMESSA", "Remessa"}})
        Grid_BoletoSerasa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vs->addWidget(Grid_BoletoSerasa, 1);
    auto *hs = new QHBoxLayout;
    vs->addLayout(hs);
    B_VisualizaSerasa = new TSpeedButton(TabSerasa, QStringLiteral("B_VisualizaSerasa"), QStringLiteral("Visualiza"));
    B_VisualizaSerasa->SetEnabled(false);
    B_VisualizaSerasa->OnClick = [this](TObject *) {
        if (B_VisualizaSerasa->isEnabled())
            BoletoClick(QStringLiteral("VisualizaSerasa"));
    };
    hs->addWidget(B_VisualizaSerasa);
    hs->addStretch(1);

    // Settlement history and summary, conversions, commissions, cancelled settlements
    CriaAbasHistorico();

    // Currency summary (below the header)
    auto *resumo = new QHBoxLayout;
    Panel_Nacional = new TPanel(TabSheet1, QStringLiteral("Panel_Nacional"));
    Panel_Cotacao = new TPanel(TabSheet1, QStringLiteral("Panel_Cotacao"));
    Panel_Estrangeira = new TPanel(TabSheet1, QStringLiteral("Panel_Estrangeira"));
    auto *ln = new QVBoxLayout(Panel_Nacional);
    Label_MoedaNacional = new TLabel(Panel_Nacional, QStringLiteral("Label_MoedaNacional"), QStringLiteral("Moeda Nacional"));
    Label_Liquidado = new TLabel(Panel_Nacional, QStringLiteral("Label_Liquidado"), QStringLiteral("Liquidado"));
    ln->addWidget(Label_MoedaNacional);
    ln->addWidget(Label_Liquidado);
    auto *lc = new QVBoxLayout(Panel_Cotacao);
    auto *cot = new TDBText(Panel_Cotacao, QStringLiteral("DBText_CotacaoHoje"));
    cot->SetDataSource(DS);
    cot->SetDataField(QStringLiteral("COTACAO_HOJE"));
    DBText_CotacaoHoje = cot;
    Label_CotacaoZerada = new TLabel(Panel_Cotacao, QStringLiteral("Label_CotacaoZerada"));
    Label_CotacaoZerada->SetVisible(false);
    lc->addWidget(new TLabel(Panel_Cotacao, QStringLiteral("Label_Cotacao"), QStringLiteral("Cotação")));
    lc->addWidget(cot);
    lc->addWidget(Label_CotacaoZerada);
    auto *le = new QVBoxLayout(Panel_Estrangeira);
    Label_MoedaEstrangeira = new TLabel(Panel_Estrangeira, QStringLiteral("Label_MoedaEstrangeira"));
    Label_LiquidadoE1 = new TLabel(Panel_Estrangeira, QStringLiteral("Label_LiquidadoE1"), QStringLiteral("Liquidado"));
    Label_LiquidadoE2 = new TLabel(Panel_Estrangeira, QStringLiteral("Label_LiquidadoE2"), QStringLiteral("Liquidado"));
    le->addWidget(Label_MoedaEstrangeira);
    le->addWidget(Label_LiquidadoE1);
    le->addWidget(Label_LiquidadoE2);
    resumo->addWidget(Panel_Nacional);
    resumo->addWidget(Panel_Cotacao);
    resumo->addWidget(Panel_Estrangeira);
    g->addLayout(resumo, linha++, 0, 1, 5);

    // Profit and loss
    auto *lp = new QFormLayout(TabSheet7);
    DBDateEdit_LucroPerda = new TDBDateEdit(TabSheet7, QStringLiteral("DBDateEdit_LucroPerda"));
    DBDateEdit_LucroPerda->SetDataSource(DS);
    DBDateEdit_LucroPerda->SetDataField(QStringLiteral("DATA_LUCRO_PERDA"));
    lp->addRow(QStringLiteral("Data"), DBDateEdit_LucroPerda);
    Q_Indices = new TQuery(QStringLiteral("Q_Indices"));
    Q_Indices->SQL.SetText(QStringLiteral("SELECT codigo_indice, descricao FROM erp_fin.indice ORDER BY descricao"));
    DS_Indices = new TDataSource(Q_Indices);
    DBLookupComboBox_IndiceLucroPerda = new TDBLookupComboBox(TabSheet7, QStringLiteral("DBLookupComboBox_IndiceLucroPerda"));
    DBLookupComboBox_IndiceLucroPerda->SetListSource(DS_Indices);
    DBLookupComboBox_IndiceLucroPerda->SetKeyField(QStringLiteral("CODIGO_INDICE"));
    DBLookupComboBox_IndiceLucroPerda->SetListField(QStringLiteral("DESCRICAO"));
    DBLookupComboBox_IndiceLucroPerda->SetDataSource(DS);
    DBLookupComboBox_IndiceLucroPerda->SetDataField(QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    lp->addRow(QStringLiteral("Moeda"), DBLookupComboBox_IndiceLucroPerda);
    DBEdit_ValorLucroPerda = new TDBEdit(TabSheet7, QStringLiteral("DBEdit_ValorLucroPerda"));
    DBEdit_ValorLucroPerda->SetDataSource(DS);
    DBEdit_ValorLucroPerda->SetDataField(QStringLiteral("VALOR_LUCRO_PERDA"));
    lp->addRow(QStringLiteral("Valor"), DBEdit_ValorLucroPerda);
    DBLookupComboBox_IndiceLucroPerda->OnExit = [this](TObject *) { IndiceLucroPerdaExit(); };

    // Observations
    auto *vo = new QVBoxLayout(TabSheet3);
    auto *bo = new QHBoxLayout;
    B_AdicionaObservacao = new TSpeedButton(TabSheet3, QStringLiteral("B_AdicionaObservacao"), QStringLiteral("Adiciona"));
    B_ModificaObservacao = new TSpeedButton(TabSheet3, QStringLiteral("B_ModificaObservacao"), QStringLiteral("Modifica"));
    B_ExcluiObservacao = new TSpeedButton(TabSheet3, QStringLiteral("B_ExcluiObservacao"), QStringLiteral("Exclui"));
    bo->addWidget(B_AdicionaObservacao);
    bo->addWidget(B_ModificaObservacao);
    bo->addWidget(B_ExcluiObservacao);
    bo->addStretch(1);
    vo->addLayout(bo);
    Q_Observacao = new TQuery(QStringLiteral("Q_Observacao"));
    Q_Observacao->SQL.SetText(QStringLiteral(
        "SELECT id_titulo_receber_observacao, sequencial_titulo_receber, observacao1 AS dia, observacao2 AS n_nota,"
        "       observacao3 AS serie, observacao4 AS valor"
        "  FROM erp_fin.titulo_receber_observacao WHERE sequencial_titulo_receber = :sequencial"
        " ORDER BY id_titulo_receber_observacao"));
    Upd_Observacao = new TUpdateSQL;
    Upd_Observacao->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber,"
        " observacao1, observacao2, observacao3, observacao4)"
        " VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"));
    Upd_Observacao->ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.titulo_receber_observacao SET sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER,"
        " observacao1 = :DIA, observacao2 = :N_NOTA, observacao3 = :SERIE, observacao4 = :VALOR"
        " WHERE id_titulo_receber_observacao = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.titulo_receber_observacao WHERE id_titulo_receber_observacao = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao->SetCachedUpdates(true);
    Q_Observacao->SetUpdateObject(Upd_Observacao);
    Q_Observacao->AfterPost = [this](TDataSet *d) {
        if (Vazio(F(d, "DIA")) || F(d, "VALOR")->IsNull())
            d->Delete();
    };
    DS_Observacao = new TDataSource(Q_Observacao);
    Grid_Observacao = new TDBGrid(TabSheet3, QStringLiteral("Grid_Observacao"));
    Grid_Observacao->SetDataSource(DS_Observacao);
    for (auto [c, t] : {std::pair{"DIA", "Dia"}, {"N_NOTA", "Nota Nº"}, {"SERIE", "Série"}, {"VALOR", "Valor"}})
        Grid_Observacao->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vo->addWidget(Grid_Observacao, 1);

    // Comments
    auto *vc = new QVBoxLayout(TabSheet6);
    auto *bc = new QHBoxLayout;
    B_AdicionaComentario = new TSpeedButton(TabSheet6, QStringLiteral("B_AdicionaComentario"), QStringLiteral("Adiciona"));
    B_ModificaComentario = new TSpeedButton(TabSheet6, QStringLiteral("B_ModificaComentario"), QStringLiteral("Modifica"));
    B_ExcluiComentario = new TSpeedButton(TabSheet6, QStringLiteral("B_ExcluiComentario"), QStringLiteral("Exclui"));
    bc->addWidget(B_AdicionaComentario);
    bc->addWidget(B_ModificaComentario);
    bc->addWidget(B_ExcluiComentario);
    bc->addStretch(1);
    vc->addLayout(bc);
    Q_Comentario = new TQuery(QStringLiteral("Q_Comentario"));
    Q_Comentario->SQL.SetText(QStringLiteral(
        "SELECT id_comentario_titulo_receber, sequencial_titulo_receber, substr(comentario, 1, 200) AS comentario,"
        "       id_ocorrencia_titulo_receber, data_ocorrencia, data_prox_ocorrencia, usuario, sequencial_cheque_pre"
        "  FROM erp_fin.comentario_titulo_receber WHERE sequencial_titulo_receber = :sequencial"
        " ORDER BY data_ocorrencia DESC, id_comentario_titulo_receber DESC"));
    Upd_Comentario = new TUpdateSQL;
    Upd_Comentario->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber,"
        " comentario, id_ocorrencia_titulo_receber, data_ocorrencia, data_prox_ocorrencia, usuario, sequencial_cheque_pre)"
        " VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :COMENTARIO, :ID_OCORRENCIA_TITULO_RECEBER,"
        " :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :USUARIO, :SEQUENCIAL_CHEQUE_PRE)"));
    Upd_Comentario->ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_fin.comentario_titulo_receber SET sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER,"
        " comentario = :COMENTARIO, id_ocorrencia_titulo_receber = :ID_OCORRENCIA_TITULO_RECEBER,"
        " data_ocorrencia = :DATA_OCORRENCIA, data_prox_ocorrencia = :DATA_PROX_OCORRENCIA, usuario = :USUARIO,"
        " sequencial_cheque_pre = :SEQUENCIAL_CHEQUE_PRE"
        " WHERE id_comentario_titulo_receber = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario->DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_fin.comentario_titulo_receber WHERE id_comentario_titulo_receber = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Q_Comentario->SetCachedUpdates(true);
    Q_Comentario->SetUpdateObject(Upd_Comentario);
    Ds_Comentario = new TDataSource(Q_Comentario);
    Grid_Comentario = new TDBGrid(TabSheet6, QStringLiteral("Grid_Comentario"));
    Grid_Comentario->SetDataSource(Ds_Comentario);
    Grid_Comentario->SetReadOnly(true);
    for (auto [c, t] : {std::pair{"DATA_OCORRENCIA", "Data"}, {"COMENTARIO", "Comentário"},
                        {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento"}, {"USUARIO", "Usuário"}})
        Grid_Comentario->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    vc->addWidget(Grid_Comentario, 1);

    // Origins (rebuilt at creation)
    RG_Origem->Items->Clear();
    RG_Origem->Values->Clear();
    QStringList itens{"Diversos", "Previsões", "Faturamento", "Contrato", "Adiantamento"};
    QStringList valores{"D", "P", "F", "T", "A"};
    if (RetornaConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1) {
        itens << "Mensalidades";
        valores << "M";
    }
    itens << QString::fromUtf8("Conversão");
    valores << "O";
    RG_Origem->Items->Assign(itens);
    RG_Origem->Values->Assign(valores);

    FirstTabField = DBEdit11;
    b_parcela->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
    B_EnviarAprovacao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
    B_AdicionaInstrucao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick);
    B_ModificaInstrucao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick);
    B_ExcluiInstrucao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick);
    B_AdicionaComentario->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_AdicionaComentarioClick);
    B_ModificaComentario->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_ModificaComentarioClick);
    B_ExcluiComentario->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_ExcluiComentarioClick);
    B_AdicionaObservacao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_AdicionaObservacaoClick);
    B_ModificaObservacao->OnClick = [this](TObject *) {
        if (Q_Observacao->Active() && !Q_Observacao->IsEmpty()) {
            Q_Observacao->Edit();
            Grid_Observacao->SetFocus();
        }
    };
    B_ExcluiObservacao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_ExcluiObservacaoClick);
    Q_Instrucao->AfterScroll = [this](TDataSet *d) { Q_InstrucaoAfterScroll(d); };
    Q_Instrucao->AfterOpen = [this](TDataSet *d) { Q_InstrucaoAfterScroll(d); };
    Grid_Instrucao->OnDblClick = [this](TObject *) {
        if (Q_Instrucao->Active() && !Q_Instrucao->IsEmpty() && !Vazio(F(Q_Instrucao, "OBSERVACAO"))) {
            auto *v = CreateForm<TF_Titulo_Receber_Novo_Observacao_Instrucao>(Application, DSQ_Instrucao_Titulo);
            v->ShowModal();
            v->Free();
        }
    };
    Grid_Comentario->OnDblClick = [this](TObject *) {
        if (Q_Comentario->Active() && !Q_Comentario->IsEmpty())
            B_ModificaComentarioClick(this);
    };
    connectHandler(PageControl1, &QTabWidget::currentChanged, this,
                   [this] { PageControl1Change(PageControl1); });
    DBDateEdit_VencimentoOriginal->OnExit = Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBDateEdit_VencimentoOriginalExit);
    DBEdit30->OnExit = [this](TObject *) {
        VerificaEmpresa(DBEdit30, false);
        EmpresaExit();
    };
    DBEdit11->OnExit = [this](TObject *) {
        VerificaEmpresa(DBEdit11, true);
        if (T()->State() == dsEdit || T()->State() == dsInsert)
            F(T(), "RAZAO_SOCIAL_EMPRESA_ORIGEM")
                ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                            QStringLiteral("codigo_empresa"), F(T(), "CODIGO_EMPRESA_LOCAL")->AsString()));
    };
    DBEdit12->OnExit = [this](TObject *) {
        if (T()->State() == dsEdit || T()->State() == dsInsert)
            F(T(), "DESCRICAO_ESPECIE_TITULO")
                ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("descricao"),
                                            QStringLiteral("codigo_especie"), F(T(), "CODIGO_ESPECIE")->AsString()));
    };
    DBEdit2->OnExit = [this](TObject *) { ClienteExit(); };
    DBEdit3->OnExit = [this](TObject *) {
        if (!(T()->State() == dsEdit || T()->State() == dsInsert) || DBEdit3->Text().isEmpty())
            return;
        F(T(), "DESCRICAO_EMPENHO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.empenho"), QStringLiteral("descricao"),
                                        QStringLiteral("codigo_empenho"), F(T(), "CODIGO_EMPENHO")->AsString()));
        if (plano_contas_unificado == 1)
            verifica_conta_contabil(F(T(), "CODIGO_EMPENHO")->AsFloat());
        TQuery q;
        if (plano_contas_unificado != 0) {
            q.SQL.SetText(QStringLiteral(
                "SELECT erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) AS possui_filho, e.ativo,"
                "       e.tipo_empenho_financeiro FROM erp_ger.empenho e JOIN erp_fis.conta_contabil c ON c.conta = e.codigo_empenho"
                " WHERE e.codigo_empenho = :C AND (c.codigo_empresa = :E OR c.codigo_empresa IN"
                "       (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"));
            q.ParamByName(QStringLiteral("E"))->SetAsVariant(F(T(), "CODIGO_EMPRESA")->Value());
        } else {
            q.SQL.SetText(QStringLiteral("SELECT 0 AS possui_filho, ativo, tipo_empenho_financeiro FROM erp_ger.empenho"
                                         " WHERE codigo_empenho = :C"));
        }
        q.ParamByName(QStringLiteral("C"))->SetAsVariant(F(T(), "CODIGO_EMPENHO")->Value());
        q.Open();
        QString msg;
        const int filho = q.IsEmpty() ? 0 : F(&q, "POSSUI_FILHO")->AsInteger();
        const int ativo = q.IsEmpty() ? 0 : F(&q, "ATIVO")->AsInteger();
        const int financeiro = q.IsEmpty() ? 0 : F(&q, "TIPO_EMPENHO_FINANCEIRO")->AsInteger();
        if (plano_contas_unificado != 0) {
            if (filho == 1)
                msg = QStringLiteral("Não pode haver lançamentos para conta ") + DBEdit3->Text()
                    + QStringLiteral(" porque ela não é do Ultimo Nível");
            else if (ativo == 0)
                msg = QStringLiteral("Conta Contábil Desativada!!");
            else if (financeiro == 0)
                msg = QStringLiteral("Conta Contábil não ativada para Financeiro!!");
        } else if (ativo == 0) {
            msg = QStringLiteral("Empenho Desativado!!");
        } else if (financeiro == 0) {
            msg = QStringLiteral("Empenho não ativado para Financeiro!!");
        }
        if (!msg.isEmpty()) {
            MessageDlg(msg, mtWarning, {mbOK});
            Abort();
        }
    };
    LigaPesquisas();
    DBEdit7->OnEnter = [this](TObject *) { Editavel(DBDateEdit4, true); };
    DBEdit7->OnExit = [this](TObject *) {
        if ((T()->State() == dsEdit || T()->State() == dsInsert) && F(T(), "DESCONTO")->IsNull())
            F(T(), "DESCONTO")->SetAsFloat(0);
        TravaDataDesconto();
    };
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe()
{
    for (TDataSource *d : {DSQ_Instrucao_Titulo, DS_Observacao, Ds_Comentario, DS_Baixa, DS_Resumo, DS_Indices, DS_Boleto}) {
        d->SetDataSet(nullptr);
        delete d;
    }
    LiberaAbasHistorico();
    for (TQuery *q : {Q_Instrucao, Q_Observacao, Q_Comentario, Q_Baixa, Q_Resumo, Q_Bordero, Q_HistCancelamentoBaixa, Q_Comissao,
                      Q_Indices, qryTituloReceberBoleto})
        delete q;
    delete Upd_Instrucao;
    delete Upd_Observacao;
    delete Upd_Comentario;
    if (F_Titulo_Receber_Novo_Detalhe == this)
        F_Titulo_Receber_Novo_Detalhe = nullptr;
}

TDataSet *TF_Titulo_Receber_Novo_Detalhe::T() const { return Lista->Q_Titulo_Receber; }

void TF_Titulo_Receber_Novo_Detalhe::Editavel(QWidget *w, bool editavel)
{
    if (auto *f = dynamic_cast<TDBFieldControl *>(w))
        f->SetReadOnly(!editavel);
    if (auto *c = dynamic_cast<TControlBase *>(w))
        c->SetColor(editavel ? clWindow : clBtnFace);
}

// ---- opening -----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormShow(TObject *Sender)
{
    TDataSet *t = T();
    MainTable = Lista->Q_Titulo_Receber;
    // 1, 2
    mora = multa = 0;
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt();
    nUtilizaEmpresaLocal = RetornaConfiguracao(QStringLiteral("UTILIZA_EMPRESA_LOCAL")).toInt();
    Label_Empenho->SetCaption(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // 3
    TQuery par;
    par.SQL.SetText(QStringLiteral("SELECT codigo_especie_cobranca, juros_mora, obrig_aprov_receber_manuais"
                                   " FROM erp_fin.parametros WHERE codigo_empresa = :E"));
    par.ParamByName(QStringLiteral("E"))->SetAsVariant(F(t, "CODIGO_EMPRESA")->Value());
    par.Open();
    m_especieCobrancaParametro = par.IsEmpty() ? QVariant() : F(&par, "CODIGO_ESPECIE_COBRANCA")->Value();
    m_obrigAprovacao = par.IsEmpty() ? 0 : F(&par, "OBRIG_APROV_RECEBER_MANUAIS")->AsInteger();
    Label_Emissao->SetCaption(!m_especieCobrancaParametro.isNull() && m_especieCobrancaParametro.toInt() == 0
                                  ? QStringLiteral("Movimento") : QStringLiteral("Emissão"));
    m_alterarTitulo = Um(QStringLiteral("SELECT alterar_titulo::text FROM erp_rh.funcionario WHERE username = :U LIMIT 1"),
                         {{QStringLiteral("U"), Trim(UsuarioAtual())}}).toString();
    // 4
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        TF_DetailGrid2::FormShow(Sender);
    // 5
    if (t->State() != dsInsert && plano_contas_unificado == 1 && !F(t, "CODIGO_EMPENHO")->IsNull())
        verifica_conta_contabil(F(t, "CODIGO_EMPENHO")->AsFloat());
    // 6
    Panel_Correspondente->SetVisible(!F(t, "SEQ_CONTA_CORRESPONDENTE")->IsNull());
    // 7
    AbreHistorico();
    MostraCotacaoHoje();
    TabSheet3->SetTabVisible(RetornaConfiguracao(QStringLiteral("codigo_cooperativa")).toInt() > 0);
    // 8
    Label_CNPJ->SetCaption(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("cgc"),
                                        QStringLiteral("codigo_cliente"), F(t, "CODIGO_CLIENTE")->AsString()).toString());
    // 9
    PageControl1->SetActivePage(TabSheet1);
    if (t->State() == dsEdit || t->State() == dsInsert)
        EmpresaExit();
    // 10
    TabSheet7->SetTabVisible(RetornaConfiguracao(QStringLiteral("controla_lucro_perda")).toInt() == 1);
    if (TabSheet7->TabVisible()) {
        Q_Indices->Close();
        Q_Indices->Open();
    }
    // 11
    HabilitaDesconto(!PossuiInstrucao(QStringLiteral("T")));
    TravaDataDesconto();
    // 12
    AplicaTravas();
    // 13
    if (F(t, "ORIGEM")->AsString() == QLatin1String("D") && !F(t, "ID_ESPECIE_COBRANCA")->IsNull()) {
        const QVariant tipo = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("tipo"),
                                           QStringLiteral("id_especie_cobranca"), F(t, "ID_ESPECIE_COBRANCA")->AsString());
        const bool bloqueia = tipo.toString() == QLatin1String("CO") && F(t, "BANCO_CORRESPONDENTE")->IsNull();
        if (bloqueia || !Lista->consulta) {
            DBEdit27->SetEnabled(!bloqueia);
            SB_Banco->SetEnabled(!bloqueia);
        }
    }
    // 14
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // 15
    if (RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C")
        && !Lista->consulta
        && (!Vazio(F(t, "NUMERO_RECNO_DATAFLEX"))
            || (!F(t, "DATA_INTEGRACAO")->IsNull() && F(t, "ORIGEM")->AsString() == QLatin1String("F")))) {
        DBEdit1->SetEnabled(true);
        Editavel(DBEdit1, true);
    }
    // 16
    if (RG_Origem->ItemIndex() == 0) {
        const bool emitente = RetornaConfiguracao(QStringLiteral("UTILIZA_EMITENTE_TITULO")).toInt() != 0 && !Lista->consulta;
        DBEdit14->SetEnabled(emitente);
        SB_Emitente->SetEnabled(emitente);
    }
    // 17
    const bool contaVisivel = RetornaConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1;
    DBEdit17->SetVisible(contaVisivel);
    SB_Conta->SetVisible(contaVisivel);
    // Its caption goes with it: no "Conta Corrente" beside an empty place.
    if (QWidget *rotulo = TabSheet1->findChild<QWidget *>(QStringLiteral("Label_DBEdit17")))
        rotulo->setVisible(contaVisivel);
    // 18
    const QVariant moedaNacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    Label_CotacaoDia->SetVisible(!F(t, "CODIGO_INDICE")->IsNull() && F(t, "CODIGO_INDICE")->Value() != moedaNacional);
    // 19
    if (SB_Indice->Enabled()) {
        const bool temBaixa = Q_Baixa->Active() && !Q_Baixa->IsEmpty();
        if (temBaixa || !Lista->consulta) {
            DBEdit13->SetEnabled(!temBaixa);
            SB_Indice->SetEnabled(!temBaixa);
        }
    }
    // 20
    {
        const QVariant moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
        const QString cifraNacional = RetornaCampo(QStringLiteral("erp_fin.indice"), QStringLiteral("cifra"),
                                                   QStringLiteral("codigo_indice"), moeda.toString()).toString();
        Label_MoedaNacional->SetCaption(QStringLiteral("Moeda Nacional (") + cifraNacional + QStringLiteral(") "));
        const bool estrangeira = !F(t, "CODIGO_INDICE")->IsNull() && F(t, "CODIGO_INDICE")->Value() != moeda;
        Label_MoedaEstrangeira->SetCaption(F(t, "CIFRA")->AsString());
        MostraPainelMoeda(estrangeira);
        MostraLinhasMoedaEstrangeira();
        EmpresaExit();
    }
    // 21
    if (t->State() == dsEdit
        && Um(QStringLiteral("SELECT count(*) FROM erp_fin.adiantamento_resarcimento WHERE sequencial_titulo_receber = :T"),
              {{QStringLiteral("T"), F(t, "CHAVE")->AsLargeInt()}}).toInt() > 0) {
        Editavel(DBEdit2, false);
        SB_Cliente->SetEnabled(false);
    }
    // 22
    old_banco = F(t, "CODIGO_BANCO")->AsFloat();
    old_conta = F(t, "SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    // 23
    TravaOrigensEdicao();
    const bool novoManual = F(t, "ORIGEM")->AsString() != QLatin1String("F") && t->State() == dsInsert;
    for (int i = 0; i < RG_Origem->Items->Count(); ++i)
        RG_Origem->Buttons(i)->setEnabled(novoManual && i <= 1);
    // 24
    HabilitaLocal(!PossuiInstrucao(QStringLiteral("L")));
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        FocaPrimeiroCampo();
    // 26
    if (!F(t, "SEQUENCIAL_ROMANEIO")->IsNull() && F(t, "SEQUENCIAL_ROMANEIO")->AsLargeInt() != 0) {
        RG_Origem->SetEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, SB_Cliente, DBEdit11, SB_Local, DBEdit30, SB_Empresa})
            w->setEnabled(false);
    }
    // 27
    HabilitaDataEmissao();
    ConfiguraAprovacao();
    // 28
    if (F(t, "MANUAL")->AsInteger() == 1 && F(t, "ORIGEM")->AsString() == QLatin1String("D")
        && F(t, "SITUACAO_APROVACAO")->AsString() != QLatin1String("P")) {
        HabilitaCamposTitulo(false);
    } else if (Lista->ConsultaParametrosCobranca) {
        DesabilitaEdicao();
    } else {
        TravaBoletoAutorizado();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(TObject *Sender)
{
    TF_DetailGrid2::FormActivate(Sender);
    if (Lista->ConsultaParametrosCobranca)
        DesabilitaEdicao();
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaTravas()
{
    TDataSet *t = T();
    const QList<QWidget *> cabecalho{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit13, DBEdit4, DBEdit6, DBEdit8};
    const QList<QWidget *> datas{AdrockDBDateTimeEdit1, DBDateEdit_VencimentoOriginal, DBDateEdit_Vencimento};
    const QList<TSpeedButton *> lookups{SB_Agente, SB_Cliente, SB_Empenho, SB_Indice, SB_ObjetoCusto};
    auto editaveis = [this](const QList<QWidget *> &ws, bool e) {
        for (QWidget *w : ws) {
            w->setEnabled(true);
            Editavel(w, e);
        }
    };
    auto habilita = [](const QList<TSpeedButton *> &bs, bool e) {
        for (TSpeedButton *b : bs)
            b->SetEnabled(e);
    };
    const QString origem = F(t, "ORIGEM")->AsString();
    if (t->State() == dsInsert) {
        editaveis(cabecalho, true);
        editaveis(datas, true);
        editaveis({DBEdit27, DBEdit5, DBEdit7, DBEdit9, DBEdit30, DBEdit12}, true);
        habilita({SB_Banco, SB_EspecieCobranca, SB_Empresa, SB_Especie, SB_Agente, SB_Cliente, SB_Empenho, SB_Indice,
                  SB_ObjetoCusto}, true);
        return;
    }
    if (Lista->consulta)
        return;
    if (origem == QLatin1String("F") || origem == QLatin1String("M")) {
        HabilitaCamposTitulo(false);
    } else if (origem == QLatin1String("P")) {
        editaveis(cabecalho, true);
        editaveis(datas, true);
        editaveis({DBEdit12}, true);
        Editavel(DBEdit2, false);
        SB_Cliente->SetEnabled(false);
        habilita({SB_Especie, SB_EspecieCobranca, SB_Agente, SB_Empenho, SB_Indice, SB_ObjetoCusto}, true);
    } else if (m_alterarTitulo != QLatin1String("1")) {
        editaveis(cabecalho, false);
        editaveis(datas, false);
        habilita({SB_EspecieCobranca, SB_Agente, SB_Cliente, SB_Empenho, SB_Indice, SB_ObjetoCusto}, false);
    } else {
        editaveis(cabecalho, true);
        editaveis(datas, true);
        editaveis({DBEdit12}, true);
        habilita({SB_Especie, SB_EspecieCobranca}, true);
        habilita(lookups, true);
    }
    const bool replicacao = RetornaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    Editavel(DBEdit30, !replicacao);
    SB_Empresa->SetEnabled(!replicacao);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool habilitar)
{
    TDataSet *t = T();
    if (habilitar) {
        for (TSpeedButton *b : {SB_Banco, SB_EspecieCobranca, SB_Empresa, SB_Especie, SB_Agente, SB_Cliente, SB_Empenho,
                                SB_Indice, SB_ObjetoCusto})
            b->SetEnabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit8, DBEdit27, DBEdit5, DBEdit6, DBEdit7, DBEdit9, DBEdit30,
                                                           DBEdit12, DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBEdit4,
                                                           DBEdit13, AdrockDBDateTimeEdit1, DBDateEdit_VencimentoOriginal,
                                                           DBDateEdit_Vencimento}) {
            w->setEnabled(true);
            Editavel(w, true);
        }
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15})
        Editavel(w, false);
    Editavel(DBEdit27, true);
    DBEdit13->SetEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{AdrockDBDateTimeEdit1, DBDateEdit_VencimentoOriginal, DBDateEdit_Vencimento})
        Editavel(w, false);
    for (TSpeedButton *b : {SB_Agente, SB_Cliente, SB_Empenho, SB_Indice, SB_ObjetoCusto})
        b->SetEnabled(false);
    const bool replicacao = RetornaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    Editavel(DBEdit30, !replicacao);
    SB_Empresa->SetEnabled(!replicacao);
    const bool faturamento = receivables::Contexto().faturamentoNotaSaidaAberto && receivables::Contexto().faturamentoNotaSaidaAberto();
    Editavel(DBEdit4, faturamento);
    if (!m_especieCobrancaParametro.isNull() && m_especieCobrancaParametro.toInt() == 0) {
        Editavel(DBEdit6, false);
        Editavel(DBEdit8, false);
        if (F(t, "ORIGEM")->AsString() == QLatin1String("F") && !F(t, "DATA_INTEGRACAO")->IsNull()
            && !Vazio(F(t, "NUMERO_RECNO_DATAFLEX"))) {
            for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBEdit16, DBEdit8, DBEdit6})
                Editavel(w, true);
            SB_Cliente->SetEnabled(true);
            SB_Agente->SetEnabled(true);
            SB_EspecieCobranca->SetEnabled(true);
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DesabilitaEdicao()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w == B_Sair || w == B_Visualiza)
            continue;
        if (dynamic_cast<TDBFieldControl *>(w) || qobject_cast<TSpeedButton *>(w) || qobject_cast<TEdit *>(w)
            || qobject_cast<TComboBox *>(w) || qobject_cast<TMemo *>(w) || qobject_cast<TCheckBox *>(w)) {
            if (qobject_cast<TSpeedButton *>(w) && w->parent() != TabBoleto && w->parent() != TabSheet1
                && w != SB_Local)
                continue;
            w->setEnabled(false);
            if (auto *c = dynamic_cast<TControlBase *>(w); c && (qobject_cast<TEdit *>(w) || qobject_cast<TMemo *>(w)))
                c->SetColor(clBtnFace);
        }
    }
    B_Sair->SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::TravaOrigensEdicao()
{
    const bool academico = RG_Origem->Items->Count() > 6;
    for (int i = 2; i <= 5 && i < RG_Origem->Items->Count(); ++i)
        RG_Origem->Buttons(i)->setEnabled(false);
    if (isVisible() && F(T(), "ORIGEM")->AsString() == QLatin1String("F")) {
        RG_Origem->Buttons(0)->setEnabled(false);
        RG_Origem->Buttons(1)->setEnabled(false);
        if (academico)
            RG_Origem->Buttons(6)->setEnabled(false);
    }
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucao(const QString &campo)
{
    return Um(QStringLiteral("SELECT count(*) FROM erp_fin.instrucao_titulo it JOIN erp_fin.instrucao_cobranca ic"
                             " ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
                             " WHERE it.sequencial_titulo_receber = :T AND ic.campo_modificacao = :C"),
              {{QStringLiteral("T"), F(T(), "CHAVE")->AsLargeInt()}, {QStringLiteral("C"), campo.toUpper()}})
               .toInt() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilitar)
{
    for (TControlBase *c : std::initializer_list<TControlBase *>{DBDateEdit4, DBEdit7}) {
        c->SetEnabled(habilitar);
        c->SetColor(habilitar ? clWindow : clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::TravaDataDesconto()
{
    TDataSet *t = T();
    const bool semDesconto = F(t, "DESCONTO")->IsNull() || F(t, "DESCONTO")->AsFloat() == 0;
    if ((DBEdit7->Enabled() && semDesconto) || !DBEdit7->Enabled()) {
        if (DBEdit7->Enabled() && semDesconto && !F(t, "DATA_DESCONTO")->IsNull()
            && (t->State() == dsEdit || t->State() == dsInsert))
            F(t, "DATA_DESCONTO")->SetAsVariant(QVariant());
        DBDateEdit4->SetReadOnly(true);
        DBDateEdit4->SetColor(clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaLocal(bool habilitar)
{
    DBEdit11->SetEnabled(habilitar);
    DBEdit11->SetColor(habilitar ? clWindow : clMenu);
    SB_Local->SetEnabled(habilitar);
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDataEmissao()
{
    AdrockDBDateTimeEdit1->SetEnabled(true);
    Editavel(AdrockDBDateTimeEdit1, Lista->habilitarDataEmissao(T()));
}

void TF_Titulo_Receber_Novo_Detalhe::TravaDataEmissao() { Editavel(AdrockDBDateTimeEdit1, false); }

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo()
{
    for (TDBEdit *e : {DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3, DBEdit15, DBEdit8,
                       DBEdit27, DBEdit17, DBEdit18, DBEdit13, DBEdit4, DBEdit5, DBEdit6})
        if (e->CanFocus() && !e->ReadOnly()) {
            try {
                e->SetFocus();
            } catch (const Exception &) {
            }
            return;
        }
}

void TF_Titulo_Receber_Novo_Detalhe::TravaBoletoAutorizado()
{
    if (F(T(), "SUPPLIER_CODIGO_AUTORIZACAO")->IsNull())
        return;
    for (TSpeedButton *b : {B_Atualizar, B_Substituir, B_Complementar})
        b->SetEnabled(false);
}

void TF_Titulo_Receber_Novo_Detalhe::EmpresaExit()
{
    TDataSet *t = T();
    if (t->State() == dsEdit || t->State() == dsInsert) {
        // Only a changed name is written: opening the editor on a title must leave its row as read.
        const QVariant razao = RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                            QStringLiteral("codigo_empresa"), F(t, "CODIGO_EMPRESA")->AsString());
        TField *f = F(t, "RAZAO_SOCIAL_EMPRESA");
        if (f->IsNull() != razao.isNull() || f->AsString() != razao.toString())
            f->SetAsVariant(razao);
    }
    const bool obrigatorio = Um(QStringLiteral("SELECT obrigatorio_objeto_custo FROM erp_fin.parametros WHERE codigo_empresa = :E"),
                                {{QStringLiteral("E"), F(t, "CODIGO_EMPRESA")->Value()}}).toInt() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit15, Label_ObjetoCusto, SB_ObjetoCusto})
        w->setVisible(obrigatorio);
}

void TF_Titulo_Receber_Novo_Detalhe::VerificaEmpresa(TDBEdit *edit, bool local)
{
    TDataSet *t = T();
    TField *campo = F(t, local ? "CODIGO_EMPRESA_LOCAL" : "CODIGO_EMPRESA");
    if ((t->State() != dsEdit && t->State() != dsInsert) || campo->IsNull())
        return;
    const QVariant existe =
        Um(local ? QStringLiteral("SELECT 1 FROM erp_fis.empresa WHERE codigo_empresa = :E")
                 : QStringLiteral("SELECT 1 FROM erp.empresas_permitidas WHERE codigo_empresa = :E"),
           {{QStringLiteral("E"), campo->AsLargeInt()}});
    if (!existe.isNull())
        return;
    MessageDlg(local ? QStringLiteral("Empresa Local não cadastrada!") : QStringLiteral("Empresa não permitida ou não cadastrada!"),
               mtError, {mbOK});
    if (edit->CanFocus())
        edit->setFocus();
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::ClienteExit()
{
    TDataSet *t = T();
    if (DBEdit2->Text().isEmpty() || t->State() == dsBrowse)
        return;
    F(t, "RAZAO_SOCIAL_CLIENTE")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"),
                                    QStringLiteral("codigo_cliente"), F(t, "CODIGO_CLIENTE")->AsString()));
    const QVariant id = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("id_entidade"),
                                     QStringLiteral("codigo_cliente"), F(t, "CODIGO_CLIENTE")->AsString());
    // An unknown client has no entity to check: its name stays empty and the save refuses nothing
    // for it (as the emitter and agent checks do).
    if (!id.toString().isEmpty() && EntidadeAtiva(id.toLongLong()) != 1) {
        MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   mtError, {mbOK});
        Abort();
    }
    Label_CNPJ->SetCaption(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("cgc"),
                                        QStringLiteral("codigo_cliente"), F(t, "CODIGO_CLIENTE")->AsString()).toString());
}

// ---- accounts ----------------------------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe::ContaContabil TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho)
{
    TDataSet *t = T();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.possui_centro_custo, c.codigo_conta_contabil,"
        "       (SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS possui_objeto_custo,"
        "       (SELECT CASE WHEN count(*) = 1 THEN min(o.codigo_objeto_custo) END FROM erp_fis.conta_contabil_objeto_custo o"
        "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS codigo_objeto_custo"
        "  FROM erp_fis.conta_contabil c"
        " WHERE c.conta = :C AND (c.codigo_empresa = :E OR c.codigo_empresa IN"
        "       (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"
        " LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsFloat(codigo_empenho);
    q.ParamByName(QStringLiteral("E"))->SetAsVariant(F(t, "CODIGO_EMPRESA")->Value());
    q.Open();
    ContaContabil r;
    if (!q.IsEmpty()) {
        r.possui_centro_custo = F(&q, "POSSUI_CENTRO_CUSTO")->AsInteger();
        r.possui_objeto_custo = F(&q, "POSSUI_OBJETO_CUSTO")->AsInteger();
        r.codigo_objeto_custo = F(&q, "CODIGO_OBJETO_CUSTO")->Value();
        r.codigo_conta_contabil = F(&q, "CODIGO_CONTA_CONTABIL")->Value();
    }
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    if (r.possui_centro_custo == 1 && r.possui_objeto_custo == 1) {
        F(t, "CODIGO_OBJETO_CUSTO")->SetAsVariant(r.codigo_objeto_custo);
        F(t, "DESCRICAO_OBJETO_CUSTO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                        QStringLiteral("codigo_objeto_custo"), r.codigo_objeto_custo));
        Editavel(DBEdit15, false);
        SB_ObjetoCusto->SetEnabled(false);
    } else if (r.possui_centro_custo != 0) {
        Editavel(DBEdit15, true);
        SB_ObjetoCusto->SetEnabled(true);
    } else {
        if (!F(t, "CODIGO_OBJETO_CUSTO")->IsNull())
            F(t, "CODIGO_OBJETO_CUSTO")->SetAsVariant(QVariant());
        if (!F(t, "DESCRICAO_OBJETO_CUSTO")->IsNull())
            F(t, "DESCRICAO_OBJETO_CUSTO")->SetAsVariant(QVariant());
        Editavel(DBEdit15, false);
        SB_ObjetoCusto->SetEnabled(false);
    }
    return r;
}

bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(double SEQUENCIAL_CONTA_CORRENTE)
{
    const QVariant nome = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("nome"),
                                       QStringLiteral("sequencial_conta_corrente"), qint64(SEQUENCIAL_CONTA_CORRENTE));
    if (nome.isNull())
        return false;
    F(T(), "NOME_CONTA_CORRENTE")->SetAsVariant(nome);
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente()
{
    TDataSet *t = T();
    new_banco = F(t, "CODIGO_BANCO")->AsFloat();
    new_conta = F(t, "SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    auto fim = [&] {
        old_banco = F(t, "CODIGO_BANCO")->AsFloat();
        old_conta = F(t, "SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    };
    if (!F(t, "DATA_BAIXA")->IsNull()) {
        fim();
        return;
    }
    auto recusa = [&](const QString &msg) {
        MessageDlg(msg, mtError, {mbOK});
        F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(QVariant());
        F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(QVariant());
        if (DBEdit17->isVisible() && DBEdit17->CanFocus())
            DBEdit17->setFocus();
        Abort();
    };
    const bool mudou = old_conta != new_conta || old_banco != new_banco;
    if (!Vazio(F(t, "NUMERO_CONTA")) && mudou) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT c.nome, c.sequencial_conta_corrente, c.numero_conta, c.codigo_banco, b.banco_correspondente,"
            "       c.seq_conta_correspondente, cr.numero_conta AS numero_correspondente, cr.nome AS nome_correspondente,"
            "       cr.codigo_banco AS banco_da_correspondente, c.codigo_empresa"
            "  FROM erp_fin.conta_corrente c JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
            "  LEFT JOIN erp_fin.conta_corrente cr ON cr.sequencial_conta_corrente = c.seq_conta_correspondente"
            " WHERE c.sequencial_conta_corrente = :C AND c.codigo_banco = :B"));
        q.ParamByName(QStringLiteral("C"))->SetAsVariant(F(t, "SEQUENCIAL_CONTA_CORRENTE")->Value());
        q.ParamByName(QStringLiteral("B"))->SetAsVariant(F(t, "CODIGO_BANCO")->Value());
        q.Open();
        if (q.IsEmpty())
            recusa(QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
        if (nUtilizaEmpresaLocal == 1 && F(t, "CODIGO_EMPRESA_LOCAL")->AsLargeInt() != F(&q, "CODIGO_EMPRESA")->AsLargeInt())
            recusa(QStringLiteral("A Conta Corrente informada pertence a outra empresa. Por favor verifique!"));
        F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(F(&q, "NOME")->Value());
        if (F(&q, "BANCO_CORRESPONDENTE")->AsInteger() != 1 || F(&q, "SEQ_CONTA_CORRESPONDENTE")->AsLargeInt() == 0) {
            F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(F(&q, "SEQUENCIAL_CONTA_CORRENTE")->Value());
            F(t, "SEQ_CONTA_CORRESPONDENTE")->SetAsVariant(QVariant());
            F(t, "BANCO_CORRESPONDENTE")->SetAsVariant(QVariant());
        } else {
            F(t, "SEQ_CONTA_CORRESPONDENTE")->SetAsVariant(F(&q, "SEQUENCIAL_CONTA_CORRENTE")->Value());
            F(t, "BANCO_CORRESPONDENTE")->SetAsVariant(F(&q, "CODIGO_BANCO")->Value());
            F(t, "NUMERO_CONTA_CORRES")->SetAsVariant(F(&q, "NUMERO_CONTA")->Value());
            F(t, "NOME_CONTA_CORRES")->SetAsVariant(F(&q, "NOME")->Value());
            F(t, "NOME_BANCO_CORRESPONDENTE")
                ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("nome"),
                                            QStringLiteral("codigo_banco"), F(&q, "CODIGO_BANCO")->AsString()));
            F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(F(&q, "SEQ_CONTA_CORRESPONDENTE")->Value());
            F(t, "CODIGO_BANCO")->SetAsVariant(F(&q, "BANCO_DA_CORRESPONDENTE")->Value());
            F(t, "NUMERO_CONTA")->SetAsVariant(F(&q, "NUMERO_CORRESPONDENTE")->Value());
            F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(F(&q, "NOME_CORRESPONDENTE")->Value());
        }
    } else if (mudou && Vazio(F(t, "NUMERO_CONTA")) && !F(t, "BANCO_CORRESPONDENTE")->IsNull()) {
        const QVariant ativa = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("ativa"),
                                            QStringLiteral("sequencial_conta_corrente"), F(t, "SEQUENCIAL_CONTA_CORRENTE")->AsString());
        if (ativa.toString() == QLatin1String("S")) {
            F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(QVariant());
            MessageDlg(QStringLiteral("Número da conta inválido! Verifique!"), mtWarning, {mbOK});
            Abort();
        }
    }
    if (Vazio(F(t, "NUMERO_CONTA"))) {
        for (const char *c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                              "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
            if (!F(t, c)->IsNull())
                F(t, c)->SetAsVariant(QVariant());
    }
    Panel_Correspondente->SetVisible(!F(t, "SEQ_CONTA_CORRESPONDENTE")->IsNull());
    fim();
}

// ---- saving, new, closing ----------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes()
{
    if (!Q_Observacao->Active())
        return;
    if (Q_Observacao->State() == dsEdit || Q_Observacao->State() == dsInsert)
        Q_Observacao->Post();
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(TObject *Sender)
{
    if (receivables::TituloDevolucao()) {
        // Inside a goods return: posted and applied in the wizard's transaction, no level of our own.
        ExecutaOnExit();
        GravaObservacoes();
        TQuery *t = Lista->Q_Titulo_Receber;
        if (t->State() == dsEdit || t->State() == dsInsert)
            t->Post();
        t->ApplyUpdates();
        t->CommitUpdates();
        if (Q_Observacao->Active() && Q_Observacao->UpdatesPending())
            Q_Observacao->ApplyUpdates();
        Close();
        return;
    }
    GravaObservacoes();
    // The observation rows join the title's transaction.
    OnCommit = [this](bool excluindo) {
        if (!excluindo && Q_Observacao->Active() && Q_Observacao->UpdatesPending())
            Q_Observacao->ApplyUpdates();
    };
    TF_DetailGrid2::B_GravaClick(Sender);
    if (Q_Observacao->Active() && Q_Observacao->UpdatesPending())
        Q_Observacao->CommitUpdates();
}

void TF_Titulo_Receber_Novo_Detalhe::DepoisDeGravar()
{
    TDataSet *t = T();
    if (RetornaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1 && !F(t, "CODIGO_EMPRESA")->IsNull()) {
        Editavel(DBEdit30, false);
        SB_Empresa->SetEnabled(false);
    }
    old_banco = F(t, "CODIGO_BANCO")->AsFloat();
    old_conta = F(t, "SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(TObject *Sender)
{
    TF_DetailGrid2::B_NovoClick(Sender);
    Label_CNPJ->SetCaption({});
    b_parcela->SetEnabled(true);
    mora = multa = 0;
    DBEdit30->SetEnabled(true);
    Editavel(DBEdit30, true);
    SB_Empresa->SetEnabled(true);
    Lista->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(TObject *Sender)
{
    if (receivables::TituloDevolucao()) {
        Close();
        return;
    }
    TF_DetailGrid2::B_SairClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    if (!receivables::TituloDevolucao())
        TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone)
        return;
    if (gerou_abatimento_integral == 1)
        QMetaObject::invokeMethod(Lista, [l = QPointer<TF_Titulo_Receber_Novo>(Lista)] {
            if (l) l->B_Pesquisa->Click();
        }, Qt::QueuedConnection);
    if (gerou_parcela == 1) {
        Lista->Q_Titulo_Receber->Close();
        Lista->Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(0);
        Lista->CB_Empresa->SetItemIndex(Lista->CB_Empresa->Items->IndexOf(QStringLiteral("<Todas>")));
        Lista->CB_Abertos->SetChecked(true);
        Lista->CB_Liquidados->SetChecked(false);
        Lista->CB_Vencidos->SetChecked(false);
        Lista->CB_Campo->SetItemIndex(0);
        Lista->CB_CampoChange(Lista->CB_Campo);
        Lista->CB_Operador->SetItemIndex(Lista->CB_Operador->Items->IndexOf(QStringLiteral("Contendo")));
        Lista->E_Conteudo->SetText(numero);
        QMetaObject::invokeMethod(Lista, [l = QPointer<TF_Titulo_Receber_Novo>(Lista)] {
            if (l) l->B_PesquisaClick(l);
        }, Qt::QueuedConnection);
    }
    Label_Liquidado->SetCaption(QStringLiteral("Liquidado"));
    Label_LiquidadoE1->SetCaption(QStringLiteral("Liquidado"));
    Label_LiquidadoE2->SetCaption(QStringLiteral("Liquidado"));
    Label_MoedaNacional->SetCaption(QStringLiteral("Moeda Nacional"));
    Lista->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::MostraLinhasMoedaEstrangeira()
{
    // The configured foreign currencies and the currencies of the title's first and second bank
    // receipts in a currency other than the national one.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.conta_moeda_internacional, c.moeda_estrangeira1, i1.cifra AS cifra_e1, i2.cifra AS cifra_e2,"
        "       (SELECT i.cifra FROM erp_fin.indice i WHERE i.codigo_indice = r.moeda1) AS cifra_r1,"
        "       (SELECT i.cifra FROM erp_fin.indice i WHERE i.codigo_indice = r.moeda2) AS cifra_r2,"
        "       r.moeda1, r.moeda2"
        "  FROM (SELECT * FROM erp.config_erp LIMIT 1) c"
        "  LEFT JOIN erp_fin.indice i1 ON i1.codigo_indice = c.moeda_estrangeira1"
        "  LEFT JOIN erp_fin.indice i2 ON i2.codigo_indice = c.moeda_estrangeira2"
        "  CROSS JOIN LATERAL ("
        "    SELECT max(x.moeda_recebimento) FILTER (WHERE x.n = 1) AS moeda1,"
        "           max(x.moeda_recebimento) FILTER (WHERE x.n = 2) AS moeda2"
        "      FROM (SELECT b.moeda_recebimento, row_number() OVER (ORDER BY b.sequencial_movimento_bancario) AS n"
        "              FROM erp_fin.recebimento_titulo b"
        "             WHERE b.sequencial_titulo_receber = :T AND b.moeda_recebimento IS NOT NULL"
        "               AND b.moeda_recebimento IS DISTINCT FROM c.moeda_nacional) x) r"));
    q.ParamByName(QStringLiteral("T"))->SetAsVariant(F(T(), "CHAVE")->Value());
    q.Open();
    auto linha = [](TLabel *l, bool visivel, const QString &cifra) {
        l->SetVisible(visivel);
        l->SetCaption(cifra.isEmpty() ? QStringLiteral("Liquidado") : QStringLiteral("Liquidado ") + cifra);
    };
    if (q.IsEmpty()) {
        linha(Label_LiquidadoE1, false, {});
        linha(Label_LiquidadoE2, false, {});
        return;
    }
    const int contaInternacional = q.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger();
    const bool semRecebimento = q.FieldByName(QStringLiteral("MOEDA1"))->IsNull();
    if (q.FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1"))->IsNull() && contaInternacional == 0 && semRecebimento) {
        linha(Label_LiquidadoE1, false, {});
        linha(Label_LiquidadoE2, false, {});
    } else if (contaInternacional != 1 && semRecebimento) {
        linha(Label_LiquidadoE1, true, q.FieldByName(QStringLiteral("CIFRA_E1"))->AsString());
        linha(Label_LiquidadoE2, true, q.FieldByName(QStringLiteral("CIFRA_E2"))->AsString());
    } else {
        linha(Label_LiquidadoE1, !semRecebimento, q.FieldByName(QStringLiteral("CIFRA_R1"))->AsString());
        linha(Label_LiquidadoE2, !q.FieldByName(QStringLiteral("MOEDA2"))->IsNull(), q.FieldByName(QStringLiteral("CIFRA_R2"))->AsString());
    }
}

void TF_Titulo_Receber_Novo_Detalhe::MostraPainelMoeda(bool estrangeira)
{
    Panel_Nacional->SetVisible(true);
    Panel_Cotacao->SetVisible(estrangeira);
    Panel_Estrangeira->SetVisible(estrangeira);
    Panel_Nacional->setMinimumWidth(estrangeira ? 409 : 608);
}

// ---- instalments -------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(TObject *)
{
    TDataSet *t = T();
    if (DBEdit4->Text().isEmpty()) {
        MessageDlg(QStringLiteral("Valor deve ser digitado !"), mtError, {mbOK});
        DBEdit4->SetFocus();
        return;
    }
    if (t->State() == dsEdit || t->State() == dsInsert)
        Grava();
    if (!F_GerarParcelasContasReceber)
        F_GerarParcelasContasReceber = CreateForm<TF_GerarParcelasContasReceber>(this);
    auto *p = F_GerarParcelasContasReceber.data();
    p->E_Data->SetText(F(t, "DATA_VENCIMENTO_ORIGINAL")->IsNull() ? QString() : DateToStr(F(t, "DATA_VENCIMENTO_ORIGINAL")->AsDateTime()));
    p->E_Valor->SetText(FormatFloat(QStringLiteral("##,###,##0.00"), F(t, "VALOR")->AsFloat()));
    p->E_Parcelas->SetText(QStringLiteral("1"));
    p->EscondeContrato();
    p->RG_Prazo->SetItemIndex(1);
    p->ShowModal();
    const qint64 chave = p->v_new_sequencial != 0 ? qint64(p->v_new_sequencial) : F(t, "CHAVE")->AsLargeInt();
    TQuery *q = Lista->Q_Titulo_Receber;
    q->Close();
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(0);
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(chave);
    for (const char *s : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q->ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
    q->Open();
    q->Edit();
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit_VencimentoOriginal->CanFocus())
        DBDateEdit_VencimentoOriginal->setFocus();
    gerou_parcela = 1;
}

void TF_Titulo_Receber_Novo_Detalhe::DBDateEdit_VencimentoOriginalExit(TObject *)
{
    TDataSet *t = T();
    if ((gerou_parcela == 1 || t->State() == dsInsert) && (t->State() == dsEdit || t->State() == dsInsert)) {
        F(t, "Data_Vencimento")->SetAsVariant(F(t, "DATA_VENCIMENTO_ORIGINAL")->Value());
        DBDateEdit_Vencimento->SetEnabled(false);
        if (DBEdit13->CanFocus())
            DBEdit13->setFocus();
    }
}

// ---- approval ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao()
{
    TDataSet *t = T();
    const bool mostra = m_obrigAprovacao == 1 && F(t, "MANUAL")->AsInteger() == 1 && RG_Origem->ItemIndex() == 0;
    B_EnviarAprovacao->SetVisible(mostra);
    pnlSituacaoAprovacao->SetVisible(mostra);
    if (!mostra)
        return;
    PintaSituacaoAprovacao();
    const bool envio = F(t, "SITUACAO_APROVACAO")->AsString() == QLatin1String("P");
    B_EnviarAprovacao->SetCaption(envio ? QStringLiteral("Enviar Aprovação") : QStringLiteral("Retornar Edição"));
    B_EnviarAprovacao->SetHint(envio ? QStringLiteral("Enviar Título para Aprovação") : QStringLiteral("Retornar Enviar Título Edição"));
}

void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao()
{
    Label_Aprovacao->SetCaption(QStringLiteral("Aprovação"));
    const QString s = F(T(), "SITUACAO_APROVACAO")->AsString();
    TColor fundo = TColor(0x2B78E4);  // BGR of E4782B
    TColor texto = clWhite;
    if (s == QLatin1String("N")) {
        fundo = clYellow;
        texto = clBlack;
    } else if (s == QLatin1String("A")) {
        fundo = TColor(1023488);
    } else if (s == QLatin1String("R")) {
        Label_Aprovacao->SetCaption(QStringLiteral("Reprovação"));
        fundo = clRed;
    }
    pnlSituacaoAprovacao->SetColor(fundo);
    for (QLabel *l : pnlSituacaoAprovacao->findChildren<QLabel *>()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ColorToQColor(texto));
        l->setPalette(p);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(TObject *)
{
    TDataSet *t = T();
    if (t->State() == dsEdit || t->State() == dsInsert) {
        if (!receivables::TituloDevolucao() && RegistroAlterado(t))
            Grava();
        if (t->State() == dsBrowse)
            t->Edit();
    }
    if (!F(t, "DATA_BAIXA")->IsNull()) {
        MessageDlg(QStringLiteral("Operação não permitida! O Título já foi baixado."), mtError, {mbOK});
        return;
    }
    const QString situacao = F(t, "SITUACAO_APROVACAO")->AsString();
    if (situacao == QLatin1String("N")) {
        MessageDlg(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo "
                                  "processo de Aprovação para Reabrir e realizar novas alterações!."),
                   mtError, {mbOK});
        return;
    }
    const bool envio = B_EnviarAprovacao->Caption() == QStringLiteral("Enviar Aprovação");
    const QString pergunta = situacao == QLatin1String("A")
                                 ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                                 : QStringLiteral("Deseja ") + (envio ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição"))
                                       + QStringLiteral(" o Título à Receber?");
    if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const QString novo = envio ? QStringLiteral("N") : QStringLiteral("P");
    try {
        // The status and the approval report are written together: a failed report leaves the
        // status as it was.
        TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
        TTransactionScope escopo(db);
        TQuery u;
        u.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = :S, data_aprovacao = NULL,"
                                     " usuario_aprovacao = NULL WHERE sequencial_titulo_receber = :T"));
        u.ParamByName(QStringLiteral("S"))->SetAsString(novo);
        u.ParamByName(QStringLiteral("T"))->SetAsLargeInt(F(t, "CHAVE")->AsLargeInt());
        u.ExecSQL();
        if (envio)
            Lista->GeraRelatorio(F(t, "CHAVE")->AsFloat(), DateOf(DataHoraServidor()), 1);
        escopo.Commit();
        B_EnviarAprovacao->SetCaption(envio ? QStringLiteral("Retornar Edição") : QStringLiteral("Enviar Aprovação"));
        B_EnviarAprovacao->SetHint(envio ? QStringLiteral("Retornar Enviar Título Edição") : QStringLiteral("Enviar Título para Aprovação"));
        if (t->State() == dsBrowse)
            t->Edit();
        F(t, "SITUACAO_APROVACAO")->SetAsString(novo);
        F(t, "DESCRICAO_SITUACAO_APROVACAO")->SetAsString(envio ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente"));
        F(t, "USUARIO_APROVA")->SetAsVariant(QVariant());
        F(t, "DATA_APROVA")->SetAsVariant(QVariant());
        F(t, "SITUACAO_APROVA")->SetAsString(novo);
        PintaSituacaoAprovacao();
        HabilitaCamposTitulo(!envio);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + QString::fromUtf8(e.what()),
                   mtError, {mbOK});
    }
}

void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT nf.situacao, n.numero_nota::text AS numero_documento FROM erp_fin.relacionamento_titulo_receber r"
        "  JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida"
        "  JOIN erp_nfe.nota_fiscal nf ON nf.id_nota_fiscal = n.id_nota_fiscal"
        " WHERE r.sequencial_titulo_receber = :T LIMIT 1"));
    q.ParamByName(QStringLiteral("T"))->SetAsFloat(p_sequencial_titulo_receber);
    q.Open();
    if (q.IsEmpty() || F(&q, "SITUACAO")->AsString() == QLatin1String("A"))
        return;
    const QString msg = QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + F(&q, "NUMERO_DOCUMENTO")->AsString()
                      + QStringLiteral(" estiver Autorizada!");
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Exception(msg);
    MessageDlg(msg + QStringLiteral(" Por favor, verifique!"), mtError, {mbOK});
    Abort();
}

// ---- tabs --------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreHistorico()
{
    const QVariant chave = F(T(), "CHAVE")->Value();
    for (TQuery *q : {Q_Baixa, Q_Resumo, Q_Instrucao, Q_Observacao}) {
        q->Close();
        q->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(chave);
        q->Open();
    }
    Q_Bordero->Close();
    Q_Bordero->ParamByName(QStringLiteral("sequencial_bordero"))->SetAsVariant(F(T(), "SEQUENCIAL_BORDERO")->Value());
    Q_Bordero->ParamByName(QStringLiteral("chave"))->SetAsVariant(chave);
    Q_Bordero->Open();
    TabSheet4->SetTabVisible(!Q_Bordero->IsEmpty());
}

void TF_Titulo_Receber_Novo_Detalhe::AbreHistoricoLista()
{
    TDataSet *t = T();
    const QVariant chave = t->IsEmpty() ? QVariant() : F(t, "CHAVE")->Value();
    for (TQuery *q : {Q_Comissao, Q_HistCancelamentoBaixa}) {
        q->Close();
        q->ParamByName(QStringLiteral("chave"))->SetAsVariant(chave);
        q->Open();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(TObject *)
{
    TDataSet *t = T();
    if (!t->Active() || t->IsEmpty())
        return;
    TTabSheet *aba = PageControl1->ActivePage();
    Panel_ComissaoTransferida->SetVisible(false);
    if (aba == TabConversao)
        AbreConversao();
    else if (aba == TabSheet8)
        AbreComissaoTransferida();
    if (aba == TabSheet6) {
        Q_Comentario->Close();
        Q_Comentario->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(F(t, "CHAVE")->Value());
        Q_Comentario->Open();
    } else if (aba == TabBoleto) {
        const QString tipo = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("tipo"),
                                          QStringLiteral("id_especie_cobranca"), F(t, "ID_ESPECIE_COBRANCA")->AsString()).toString();
        bool habilita;
        if (!F(t, "ID_ESPECIE_COBRANCA")->IsNull() && F(t, "SEQUENCIAL_NOTA_SAIDA")->IsNull()
            && RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A"))
            habilita = true;
        else
            habilita = tipo == QLatin1String("CO") || F(t, "ORIGEM")->AsString() == QLatin1String("F");
        for (TSpeedButton *b : {B_Visualiza, B_Envia, B_Atualizar, B_Substituir, B_Complementar})
            b->SetEnabled(habilita);
        AbreBoletos();
    } else if (aba == TabSerasa) {
        AbreSerasa();
    }
    HabilitaDesconto(!PossuiInstrucao(QStringLiteral("T")));
    HabilitaLocal(!PossuiInstrucao(QStringLiteral("L")));
    if (Lista->ConsultaParametrosCobranca)
        DesabilitaEdicao();
    else
        TravaBoletoAutorizado();
    MostraCotacaoHoje();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCotacaoHoje()
{
    TDataSet *t = T();
    bool zerada = false;
    if (t->Active() && !t->IsEmpty() && Q_Resumo->Active() && !Q_Resumo->IsEmpty()
        && F(t, "VALOR_ABERTO")->AsCurrency() == Currency()) {
        for (const char *c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_E1"})
            zerada = zerada || Q_Resumo->FieldByName(QString::fromLatin1(c))->AsCurrency() > Currency();
    }
    if (zerada) {
        TField *cotacao = t->FindField(QStringLiteral("COTACAO_HOJE"));
        Label_CotacaoZerada->SetCaption(FormatFloat(cotacao ? cotacao->DisplayFormat() : QStringLiteral(",0.0000"), 0));
    }
    Label_CotacaoZerada->SetVisible(zerada);
    DBText_CotacaoHoje->SetVisible(!zerada);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreBoletos()
{
    TDataSet *t = T();
    qryTituloReceberBoleto->Close();
    if (!t->Active() || t->IsEmpty())
        return;
    qryTituloReceberBoleto->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(F(t, "CHAVE")->Value());
    qryTituloReceberBoleto->Open();
    if (TField *v = qryTituloReceberBoleto->FindField(QStringLiteral("VALOR_BOLETO")))
        v->SetDisplayFormat(QStringLiteral(",0.00"));
}

void TF_Titulo_Receber_Novo_Detalhe::AbreSerasa()
{
    TDataSet *t = T();
    for (TQuery *q : {Q_OrigemSerasa, Q_BoletoSerasa})
        q->Close();
    if (t->Active() && !t->IsEmpty()) {
        for (TQuery *q : {Q_OrigemSerasa, Q_BoletoSerasa}) {
            q->ParamByName(QStringLiteral("sequencial"))->SetAsVariant(F(t, "CHAVE")->Value());
            q->Open();
        }
        if (TField *v = Q_OrigemSerasa->FindField(QStringLiteral("VALOR")))
            v->SetDisplayFormat(QStringLiteral(",0.00"));
        if (TField *v = Q_BoletoSerasa->FindField(QStringLiteral("VALOR_BOLETO")))
            v->SetDisplayFormat(QStringLiteral(",0.00"));
    }
    B_VisualizaSerasa->SetEnabled(Q_BoletoSerasa->Active() && !Q_BoletoSerasa->IsEmpty());
}

void TF_Titulo_Receber_Novo_Detalhe::BoletoClick(const QString &acao)
{
    receivables::AcoesBoleto *acoes = receivables::AcoesBoletoDefinidas();
    if (!acoes) {
        MessageDlg(QString::fromUtf8(receivables::kSemAcoesBoleto), mtWarning, {mbOK});
        return;
    }
    acoes->Executa(acao, *this);
}

// ---- instructions ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll(TDataSet *d)
{
    const bool vazio = d->IsEmpty();
    const bool exclui = !vazio && F(d, "SEQUENCIAL_RETORNO")->IsNull() && F(d, "NUMERO_REMESSA")->IsNull() && !Lista->consulta;
    B_ExcluiInstrucao->SetEnabled(exclui);
    bool modifica = !vazio;
    if (modifica && RetornaConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 0
        && F(d, "NECESSITA_APROVACAO")->AsInteger() == 1)
        modifica = F(d, "SITUACAO_APROVACAO")->AsString() != QLatin1String("A");
    B_ModificaInstrucao->SetEnabled(modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick(TObject *)
{
    TDataSet *t = T();
    if (t->State() == dsEdit || t->State() == dsInsert) {
        if (!receivables::TituloDevolucao() && RegistroAlterado(t))
            Grava();
        if (t->State() == dsBrowse)
            t->Edit();
    }
    if (!F_Titulo_Receber_Novo_Detalhe_Instrucao)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this, this);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool e) { RecarregaTitulo(e); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    if (F(t, "VALOR_ATUALIZADO")->AsFloat() == 0)
        gerou_abatimento_integral = 1;
    HabilitaLocal(!PossuiInstrucao(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucao(QStringLiteral("T")));
    if (t->State() == dsBrowse)
        t->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick(TObject *)
{
    TDataSet *t = T();
    if (t->State() == dsEdit || t->State() == dsInsert) {
        Grava();
        if (t->State() == dsBrowse)
            t->Edit();
    }
    if (!F_Titulo_Receber_Novo_Detalhe_Instrucao)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this, this);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool e) { RecarregaTitulo(e); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Q_Instrucao);
    if (t->State() == dsBrowse)
        t->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick(TObject *)
{
    const QString usuario = Trim(UsuarioAtual());
    const QVariant permite = Um(QStringLiteral("SELECT permite_excluir_instrucoes FROM erp_rh.funcionario WHERE username = :U LIMIT 1"),
                                {{QStringLiteral("U"), usuario}});
    if (permite.isNull() || permite.toInt() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Instrução !"), mtInformation, {mbOK});
        return;
    }
    const QVariant tipo = Um(QStringLiteral("SELECT erp_fin.pkg_instrucao_cobranca__permissao_usuario(:C)"),
                             {{QStringLiteral("C"), F(Q_Instrucao, "CODIGO_INSTRUCAO_COBRANCA")->Value()}});
    if (tipo.toInt() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + usuario
                       + QStringLiteral("\", não tem permissão na instrução de cobrança.  Por favor, verifique!"),
                   mtInformation, {mbOK});
        return;
    }
    if (!F_Titulo_Receber_Novo_Detalhe_Instrucao)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this, this);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool e) { RecarregaTitulo(e); };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    HabilitaLocal(!PossuiInstrucao(QStringLiteral("L")));
    HabilitaDesconto(!PossuiInstrucao(QStringLiteral("T")));
    if (T()->State() == dsBrowse)
        T()->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::RecarregaTitulo(bool)
{
    TQuery *lista = Lista->Q_Titulo_Receber;
    TUpdateSQL *upd = Lista->Upd_Titulo_Receber;
    const QString modifica = upd->ModifySQL.Text();
    struct Restaura {
        TUpdateSQL *u;
        QString s;
        ~Restaura() { u->ModifySQL.SetText(s); }
    } restaura{upd, modifica};
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.*, b.nome AS nome_banco, cc.numero_conta, cc.nome AS nome_conta_corrente,"
        "       bc.nome AS nome_banco_correspondente, ccr.numero_conta AS numero_conta_corres, ccr.nome AS nome_conta_corres,"
        "       ec.descricao AS descricao_especie_cobranca,"
        "       erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, localtimestamp(0)) AS valor_atualizado"
        "  FROM erp_fin.titulo_receber t"
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco"
        "  LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente"
        "  LEFT JOIN erp_fin.banco bc ON bc.codigo_banco = t.banco_correspondente"
        "  LEFT JOIN erp_fin.conta_corrente ccr ON ccr.sequencial_conta_corrente = t.seq_conta_correspondente"
        "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(F(lista, "CHAVE")->AsLargeInt());
    q.Open();
    if (!q.IsEmpty()) {
        LimpaClausulaIn(43);
        if (lista->State() == dsBrowse)
            lista->Edit();
        upd->ModifySQL.SetText(QStringLiteral("INSERT INTO erp.clausula_in (chave, numero) VALUES (43, 1)"));
        for (int i = 0; i < q.FieldCount(); ++i) {
            TField *origem = q.Fields.Fields(i);
            if (TField *destino = lista->FindField(origem->FieldName()); destino && !destino->Calculated())
                destino->SetAsVariant(origem->Value());
        }
        if (lista->State() == dsEdit || lista->State() == dsInsert)
            lista->Post();
        lista->ApplyUpdates();
        lista->CommitUpdates();
    }
    if (lista->State() == dsBrowse)
        lista->Edit();
}

// ---- comments and observations -----------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaComentarioClick(TObject *)
{
    if (!Q_Comentario->Active())
        PageControl1Change(this);
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = CreateForm<TF_Acompanhamento_Titulo_Receber>(this, this);
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::B_ModificaComentarioClick(TObject *)
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    if (F(Q_Comentario, "USUARIO")->AsString() != Trim(UsuarioAtual())) {
        MessageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = CreateForm<TF_Acompanhamento_Titulo_Receber>(this, this);
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiComentarioClick(TObject *)
{
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty())
        return;
    const QString usuario = Trim(UsuarioAtual());
    TQuery p;
    p.SQL.SetText(QStringLiteral(
        "SELECT p.bo_permite_usuario_excluir, p.bo_permite_outros_excluir,"
        "       (SELECT u.usuario FROM erp_ven.parametros_usuario_cobranca u"
        "         WHERE u.codigo_empresa = :E AND u.usuario = :U LIMIT 1) AS usuario"
        "  FROM (SELECT :E::integer AS codigo_empresa) e LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = e.codigo_empresa"));
    p.ParamByName(QStringLiteral("E"))->SetAsVariant(F(T(), "CODIGO_EMPRESA")->Value());
    p.ParamByName(QStringLiteral("U"))->SetAsString(usuario);
    p.Open();
    const bool proprio = F(&p, "BO_PERMITE_USUARIO_EXCLUIR")->AsInteger() == 1 && F(Q_Comentario, "USUARIO")->AsString() == usuario;
    const bool outros = F(&p, "BO_PERMITE_OUTROS_EXCLUIR")->AsInteger() == 1 && !F(&p, "USUARIO")->IsNull();
    if (!proprio && !outros) {
        MessageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                                  "Cobrança\" nos Parâmetros de Vendas!"),
                   QStringLiteral("Mensagem do Sistema"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!F_Acompanhamento_Titulo_Receber)
        F_Acompanhamento_Titulo_Receber = CreateForm<TF_Acompanhamento_Titulo_Receber>(this, this);
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario, true, 0);
}

void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaObservacaoClick(TObject *)
{
    TDataSet *t = T();
    if (t->State() == dsInsert && !receivables::TituloDevolucao()) {
        Grava();
        if (t->State() == dsBrowse)
            t->Edit();
    }
    Q_Observacao->Append();
    F(Q_Observacao, "ID_TITULO_RECEBER_OBSERVACAO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_receber_observacao")));
    F(Q_Observacao, "SEQUENCIAL_TITULO_RECEBER")->SetAsVariant(F(t, "CHAVE")->Value());
    Grid_Observacao->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiObservacaoClick(TObject *)
{
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty())
        return;
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    if (!receivables::TituloDevolucao())
        Q_Observacao->CommitUpdates();
}

// ---- lookups and the exits of the header fields -------------------------------------------------

QVariant TF_Titulo_Receber_Novo_Detalhe::Pesquisa(const QString &sql, int coluna, bool palavra, const QVariantMap &parametros)
{
    if (!F_PesquisaGlobal)
        return {};
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        F_PesquisaGlobal->Query->ParamByName(it.key())->SetAsVariant(it.value());
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::Escolhe(TDBEdit *edit, const char *campo, const QVariant &valor)
{
    if (VarIsNull(valor) || !valor.isValid())
        return;
    TDataSet *t = T();
    if (t->State() == dsBrowse)
        t->Edit();
    F(t, campo)->SetAsVariant(valor);
    if (edit->OnExit)
        edit->OnExit(edit);
}

void TF_Titulo_Receber_Novo_Detalhe::LigaPesquisas()
{
    const QString empresaOuFilial = QStringLiteral(
        "(c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN"
        " (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA))");
    SB_Cliente->OnClick = [this](TObject *) {
        if (DBEdit2->CanFocus())
            DBEdit2->SetFocus();
        Escolhe(DBEdit2, "CODIGO_CLIENTE", Pesquisa(QStringLiteral(
            "SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\", c.cgc AS \"CGC\""
            "  FROM erp_fin.cliente c JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
            " WHERE upper(c.razao_social) LIKE :WordSearch ORDER BY 1"), 2, true));
    };
    SB_Emitente->OnClick = [this](TObject *) {
        if (DBEdit14->CanFocus())
            DBEdit14->SetFocus();
        Escolhe(DBEdit14, "CODIGO_CLIENTE_EMITENTE", Pesquisa(QStringLiteral(
            "SELECT c.razao_social AS \"Razão Social\", c.codigo_cliente AS \"Código\""
            "  FROM erp_fin.cliente c JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
            " WHERE upper(c.razao_social) LIKE :WordSearch ORDER BY 1"), 2, true));
    };
    SB_Agente->OnClick = [this](TObject *) {
        if (DBEdit16->CanFocus())
            DBEdit16->SetFocus();
        QString sql = QStringLiteral(
            "SELECT r.razao_social AS \"Razão Social\", r.codigo_representante AS \"Código\""
            "  FROM erp_fin.representante r JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade"
            " WHERE upper(r.razao_social) LIKE :WordSearch");
        QVariantMap p;
        if (RetornaConfiguracao(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM erp_fin.cliente_representante cr"
                                  " WHERE cr.codigo_representante = r.codigo_representante AND cr.codigo_cliente = :cliente)");
            p[QStringLiteral("cliente")] = F(T(), "CODIGO_CLIENTE")->Value();
        }
        Escolhe(DBEdit16, "CODIGO_REPRESENTANTE", Pesquisa(sql + QStringLiteral(" ORDER BY 1"), 2, true, p));
    };
    SB_Empenho->OnClick = [this, empresaOuFilial](TObject *) {
        if (DBEdit3->CanFocus())
            DBEdit3->SetFocus();
        QString sql = QStringLiteral(
            "SELECT em.descricao AS \"Descrição\", em.codigo_empenho AS \"Código\""
            "  FROM erp_ger.empenho em JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = em.codigo_grupo_empenho");
        QVariantMap p;
        if (plano_contas_unificado == 1) {
            sql += QStringLiteral(" JOIN erp_fis.conta_contabil c ON c.conta = em.codigo_empenho AND ") + empresaOuFilial
                 + QStringLiteral(" AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0");
            p[QStringLiteral("EMPRESA")] = F(T(), "CODIGO_EMPRESA")->Value();
        }
        sql += QStringLiteral(" WHERE g.tipo IN ('R', 'I') AND em.ativo = 1 AND em.tipo_empenho_financeiro = 1"
                              "   AND upper(em.descricao) LIKE :WordSearch ORDER BY 2");
        Escolhe(DBEdit3, "CODIGO_EMPENHO", Pesquisa(sql, 2, true, p));
    };
    auto empresa = [this](TDBEdit *edit, const char *campo) {
        if (edit->CanFocus())
            edit->SetFocus();
        Escolhe(edit, campo, Pesquisa(QStringLiteral(
            "SELECT razao_social AS \"Empresa\", codigo_empresa AS \"Código\" FROM erp_fis.empresa"
            " WHERE upper(razao_social) LIKE :WordSearch AND erp.permissao_empresa(codigo_empresa) = 1 ORDER BY 1"), 2, true));
    };
    SB_Empresa->OnClick = [this, empresa](TObject *) { empresa(DBEdit30, "CODIGO_EMPRESA"); };
    SB_Local->OnClick = [this, empresa](TObject *) { empresa(DBEdit11, "CODIGO_EMPRESA_LOCAL"); };
    SB_Especie->OnClick = [this](TObject *) {
        if (DBEdit12->CanFocus())
            DBEdit12->SetFocus();
        Escolhe(DBEdit12, "CODIGO_ESPECIE", Pesquisa(QStringLiteral(
            "SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" FROM erp_fin.especie_titulo ORDER BY 1"), 2, false));
    };
    SB_EspecieCobranca->OnClick = [this](TObject *) {
        if (DBEdit8->CanFocus())
            DBEdit8->SetFocus();
        const QVariant v = Pesquisa(QStringLiteral(
            "SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM erp_fin.especie_cobranca"
            " WHERE upper(descricao) LIKE :WordSearch ORDER BY 2"), 1, true);
        Escolhe(DBEdit8, "ID_ESPECIE_COBRANCA", VarIsNull(v) ? v : QVariant(v.toLongLong()));
    };
    SB_Banco->OnClick = [this](TObject *) {
        if (DBEdit27->CanFocus())
            DBEdit27->SetFocus();
        Escolhe(DBEdit27, "CODIGO_BANCO", Pesquisa(QStringLiteral(
            "SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM erp_fin.banco"
            " WHERE upper(nome) LIKE :WordSearch ORDER BY 1"), 2, true));
    };
    SB_Indice->OnClick = [this](TObject *) {
        if (DBEdit13->CanFocus())
            DBEdit13->SetFocus();
        Escolhe(DBEdit13, "CODIGO_INDICE", Pesquisa(QStringLiteral(
            "SELECT descricao AS \"Descricao\", codigo_indice AS \"Código\" FROM erp_fin.indice ORDER BY 1"), 2, false));
    };
    SB_ObjetoCusto->OnClick = [this](TObject *) {
        if (DBEdit15->CanFocus())
            DBEdit15->SetFocus();
        QString sql = QStringLiteral("SELECT o.descricao AS \"Descrição\", o.codigo_objeto_custo AS \"Código\""
                                     "  FROM erp_ger.objeto_custo o WHERE o.ativo = 1 AND upper(o.descricao) LIKE :WordSearch");
        QVariantMap p;
        if (plano_contas_unificado == 1) {
            const ContaContabil c = verifica_conta_contabil(F(T(), "CODIGO_EMPENHO")->AsFloat());
            if (c.possui_objeto_custo > 1) {
                sql += QStringLiteral(" AND o.codigo_objeto_custo IN (SELECT x.codigo_objeto_custo"
                                      " FROM erp_fis.conta_contabil_objeto_custo x WHERE x.codigo_conta_contabil = :CONTA)");
                p[QStringLiteral("CONTA")] = c.codigo_conta_contabil;
            }
        }
        Escolhe(DBEdit15, "CODIGO_OBJETO_CUSTO", Pesquisa(sql + QStringLiteral(" ORDER BY 1"), 2, true, p));
    };
    SB_Conta->OnClick = [this](TObject *) {
        const QVariant k = pesquisaContaCorrente(5);
        if (VarIsNull(k) || !k.isValid())
            return;
        TDataSet *t = T();
        if (t->State() == dsBrowse)
            t->Edit();
        F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(k);
        F(t, "NUMERO_CONTA")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("numero_conta"),
                                                        QStringLiteral("sequencial_conta_corrente"), k));
        F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("nome"),
                                                               QStringLiteral("sequencial_conta_corrente"), k));
        m_pesquisarConta = false;
    };

    // Exits that fill names and check the codes.
    auto nome = [this](TDBEdit *edit, const char *codigo, const char *coluna, const char *tabela, const char *origem,
                       const char *chave, const char *msgInativo) {
        edit->OnExit = [=, this](TObject *) {
            TDataSet *t = T();
            if (t->State() != dsEdit && t->State() != dsInsert)
                return;
            const QVariant n = F(t, codigo)->IsNull() ? QVariant()
                             : RetornaCampo(QString::fromLatin1(tabela), QString::fromLatin1(origem),
                                            QString::fromLatin1(chave), F(t, codigo)->AsString());
            F(t, coluna)->SetAsVariant(n);
            if (msgInativo && !n.toString().isEmpty()) {
                const QVariant id = RetornaCampo(QString::fromLatin1(tabela), QStringLiteral("id_entidade"),
                                                 QString::fromLatin1(chave), F(t, codigo)->AsString());
                if (id.toString().isEmpty() || EntidadeAtiva(id.toLongLong()) != 1) {
                    MessageDlg(QString::fromUtf8(msgInativo), mtError, {mbOK});
                    Abort();
                }
            }
        };
    };
    nome(DBEdit14, "CODIGO_CLIENTE_EMITENTE", "EMITENTE", "erp_fin.cliente", "razao_social", "codigo_cliente",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    nome(DBEdit16, "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "erp_fin.representante", "razao_social",
         "codigo_representante", "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    nome(DBEdit15, "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "erp_ger.objeto_custo", "descricao",
         "codigo_objeto_custo", nullptr);
    auto objeto = DBEdit15->OnExit;
    DBEdit15->OnExit = [this, objeto](TObject *s) {
        objeto(s);
        TDataSet *t = T();
        if ((t->State() == dsEdit || t->State() == dsInsert) && !DBEdit15->Text().isEmpty()
            && RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("ativo"),
                            QStringLiteral("codigo_objeto_custo"), F(t, "CODIGO_OBJETO_CUSTO")->AsString()).toInt() == 0) {
            MessageDlg(QStringLiteral("Objeto de Custo Desativado!!"), mtWarning, {mbOK});
            Abort();
        }
    };
    DBEdit8->OnExit = [this](TObject *) { EspecieCobrancaExit(); };
    DBEdit4->OnExit = [this](TObject *) { ValorExit(); };
    DBEdit13->OnExit = [this](TObject *) { IndiceExit(); };
    DBEdit27->OnEnter = [this](TObject *) { m_oldCodBanco = F(T(), "CODIGO_BANCO")->AsFloat(); };
    DBEdit27->OnExit = [this](TObject *) { BancoExit(); };
    DBEdit17->OnChange = [this](TObject *) {
        if (T()->State() == dsEdit || T()->State() == dsInsert)
            m_pesquisarConta = true;
    };
    DBEdit17->OnExit = [this](TObject *) { ContaExit(); };
}

void TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit()
{
    TDataSet *t = T();
    if (t->State() != dsEdit && t->State() != dsInsert)
        return;
    F(t, "DESCRICAO_ESPECIE_COBRANCA")->SetAsVariant(
        F(t, "ID_ESPECIE_COBRANCA")->IsNull()
            ? QVariant(QStringLiteral("< Todos >"))
            : RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("descricao"),
                           QStringLiteral("id_especie_cobranca"), F(t, "ID_ESPECIE_COBRANCA")->AsString()));
    if (RG_Origem->ItemIndex() != 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{DBEdit27, SB_Banco, DBEdit6, DBEdit5})
            w->setEnabled(true);
    } else {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT tipo, codigo_banco, percentual_mora_diaria, multa FROM erp_fin.especie_cobranca"
                                     " WHERE id_especie_cobranca = :E"));
        q.ParamByName(QStringLiteral("E"))->SetAsVariant(F(t, "ID_ESPECIE_COBRANCA")->Value());
        q.Open();
        for (const char *c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            F(t, c)->SetAsVariant(QVariant());
        if (q.IsEmpty() || F(&q, "TIPO")->AsString() != QLatin1String("CO")) {
            DBEdit27->SetEnabled(true);
            SB_Banco->SetEnabled(true);
            mora = multa = 0;
            DBEdit6->SetEnabled(true);
            DBEdit5->SetEnabled(true);
        } else {
            F(t, "CODIGO_BANCO")->SetAsVariant(F(&q, "CODIGO_BANCO")->Value());
            BancoExit();
            m_oldCodBanco = F(t, "CODIGO_BANCO")->AsFloat();
            DBEdit27->SetEnabled(false);
            SB_Banco->SetEnabled(false);
            mora = F(&q, "PERCENTUAL_MORA_DIARIA")->AsFloat();
            multa = F(&q, "MULTA")->AsFloat();
        }
    }
    PageControl1Change(nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe::ValorExit()
{
    TDataSet *t = T();
    if (t->State() != dsEdit && t->State() != dsInsert)
        return;
    const QVariant nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    if (t->State() == dsInsert) {
        const double cotacao = [&] {
            const QVariant v = Um(QStringLiteral("SELECT erp_fin.valor_indice(:I, :D)"),
                                  {{QStringLiteral("I"), F(t, "CODIGO_INDICE")->Value()},
                                   {QStringLiteral("D"), DateTimeToQDateTime(DateOf(DataHoraServidor()))}});
            return v.isNull() || v.toDouble() == 0 ? 1.0 : v.toDouble();
        }();
        const double valor = F(t, "VALOR")->AsFloat();
        if (F(t, "CODIGO_INDICE")->AsInteger() != 1) {
            F(t, "VALOR_ABERTO")->SetAsFloat(valor * cotacao);
            F(t, "VALOR_TOTAL_CONVERTIDO")->SetAsFloat(valor);
        }
        F(t, "VALOR_CONVERTIDO")->SetAsFloat(valor * cotacao);
        F(t, "VALOR_ATUALIZADO")->SetAsFloat(valor * cotacao);
    }
    const bool estrangeira = !F(t, "CODIGO_INDICE")->IsNull() && F(t, "CODIGO_INDICE")->Value() != nacional;
    Label_CotacaoDia->SetVisible(estrangeira);
    MostraPainelMoeda(estrangeira);
    if (estrangeira)
        Label_MoedaEstrangeira->SetCaption(RetornaCampo(QStringLiteral("erp_fin.indice"), QStringLiteral("cifra"),
                                                        QStringLiteral("codigo_indice"), F(t, "CODIGO_INDICE")->AsString()).toString());
    if (RG_Origem->ItemIndex() != 0)
        return;
    QString metodoMora, metodoMulta;
    try {
        metodoMora = RetornaConfiguracao(QStringLiteral("CALCULO_MORA")).toString().toUpper();
        metodoMulta = RetornaConfiguracao(QStringLiteral("CALCULO_MULTA")).toString().toUpper();
    } catch (const std::exception &) {
    }
    const double valor = F(t, "VALOR")->AsFloat();
    // The two methods run in opposite directions, as the collection parameters store them:
    // "METODO_C" keeps the daily-interest percentage and turns the fine percentage into an amount.
    if (mora != 0) {
        F(t, "MORA_DIARIA")->SetAsFloat(metodoMora == QLatin1String("METODO_C") ? mora : valor * mora / 100);
        DBEdit6->SetEnabled(false);
        DBEdit6->SetColor(clBtnFace);
    } else {
        DBEdit6->SetEnabled(true);
    }
    if (multa != 0) {
        F(t, "MULTA")->SetAsFloat(metodoMulta == QLatin1String("METODO_C") ? valor * multa / 100 : multa);
        DBEdit5->SetEnabled(false);
        DBEdit5->SetColor(clBtnFace);
    } else {
        DBEdit5->SetEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::VerificaMoeda(TDataSet *t, TDBEdit *caixa)
{
    TField *indice = F(t, "CODIGO_INDICE");
    if ((t->State() != dsEdit && t->State() != dsInsert) || indice->IsNull())
        return;
    if (!Um(QStringLiteral("SELECT 1 FROM erp_fin.indice WHERE codigo_indice = :I"), {{QStringLiteral("I"), indice->AsLargeInt()}})
             .isNull())
        return;
    MessageDlg(QStringLiteral("Moeda não cadastrada!"), mtError, {mbOK});
    if (caixa && caixa->CanFocus())
        caixa->setFocus();
    Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::IndiceExit()
{
    TDataSet *t = T();
    const QVariant nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    if (t->State() != dsEdit && t->State() != dsInsert)
        return;
    VerificaMoeda(t, DBEdit13);
    F(t, "DESCRICAO_INDICE")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.indice"), QStringLiteral("descricao"),
                                                        QStringLiteral("codigo_indice"), F(t, "CODIGO_INDICE")->AsString()));
    const bool estrangeira = !F(t, "CODIGO_INDICE")->IsNull() && F(t, "CODIGO_INDICE")->Value() != nacional;
    if (estrangeira)
        F(t, "COTACAO_DIA")->SetAsVariant(Um(QStringLiteral(
            "SELECT to_char(localtimestamp(0), 'DD/MM/YYYY') || ' - R$ ' ||"
            "       to_char(erp_fin.valor_indice(:I, date_trunc('day', localtimestamp(0))), 'FM9999D00000')"),
            {{QStringLiteral("I"), F(t, "CODIGO_INDICE")->Value()}}));
    Label_CotacaoDia->SetVisible(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::BancoExit()
{
    TDataSet *t = T();
    const double novo = F(t, "CODIGO_BANCO")->AsFloat();
    if ((t->State() != dsEdit && t->State() != dsInsert) || F(t, "CODIGO_BANCO")->IsNull())
        return;
    F(t, "NOME_BANCO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("nome"),
                                                  QStringLiteral("codigo_banco"), F(t, "CODIGO_BANCO")->AsString()));
    if (RetornaConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() != 1 || novo == m_oldCodBanco)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.sequencial_conta_corrente, c.numero_conta FROM erp_fin.banco b"
        "  JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = b.sequencial_conta_corrente"
        " WHERE b.codigo_banco = :B AND c.codigo_banco = :B"
        "   AND (:LOCAL = 0 OR c.codigo_empresa = :E OR c.codigo_empresa IN"
        "        (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"));
    q.ParamByName(QStringLiteral("B"))->SetAsFloat(novo);
    q.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(nUtilizaEmpresaLocal);
    q.ParamByName(QStringLiteral("E"))->SetAsVariant(F(t, "CODIGO_EMPRESA")->Value());
    q.Open();
    if (!q.IsEmpty() && !Vazio(F(&q, "NUMERO_CONTA"))) {
        F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(F(&q, "SEQUENCIAL_CONTA_CORRENTE")->Value());
        F(t, "NUMERO_CONTA")->SetAsVariant(F(&q, "NUMERO_CONTA")->Value());
    }
}

QVariant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno)
{
    return Pesquisa(QStringLiteral(
        "SELECT c.numero_conta AS \"Conta\", c.nome AS \"Nome\", b.nome AS \"Banco\", a.nome AS \"Agência\","
        "       c.sequencial_conta_corrente AS \"ID\""
        "  FROM erp_fin.conta_corrente c JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco"
        "  LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia"
        " WHERE c.codigo_banco = :BANCO AND upper(coalesce(c.nome, '')) LIKE :WordSearch"
        "   AND (:LOCAL = 0 OR c.codigo_empresa = :E OR c.codigo_empresa IN"
        "        (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"
        " ORDER BY 1"), colunaRetorno, true,
        {{QStringLiteral("BANCO"), F(T(), "CODIGO_BANCO")->Value()}, {QStringLiteral("LOCAL"), nUtilizaEmpresaLocal},
         {QStringLiteral("E"), F(T(), "CODIGO_EMPRESA_LOCAL")->Value()}});
}

void TF_Titulo_Receber_Novo_Detalhe::ContaExit()
{
    if (!m_pesquisarConta)
        return;
    m_pesquisarConta = false;
    TDataSet *t = T();
    try {
        if (Vazio(F(t, "NUMERO_CONTA"))) {
            F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(QVariant());
            F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(QVariant());
            return;
        }
        const int n = Um(QStringLiteral(
            "SELECT count(*) FROM erp_fin.conta_corrente c WHERE c.numero_conta = :N AND c.codigo_banco = :B"
            "   AND (:LOCAL = 0 OR c.codigo_empresa = :E OR c.codigo_empresa IN"
            "        (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"),
            {{QStringLiteral("N"), F(t, "NUMERO_CONTA")->AsString()}, {QStringLiteral("B"), F(t, "CODIGO_BANCO")->Value()},
             {QStringLiteral("LOCAL"), nUtilizaEmpresaLocal}, {QStringLiteral("E"), F(t, "CODIGO_EMPRESA_LOCAL")->Value()}})
                          .toInt();
        if (n < 2) {
            const QVariant k = RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("sequencial_conta_corrente"),
                                            QStringLiteral("numero_conta"), F(t, "NUMERO_CONTA")->AsString());
            F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(k);
            F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.conta_corrente"), QStringLiteral("nome"),
                                                                   QStringLiteral("numero_conta"), F(t, "NUMERO_CONTA")->AsString()));
            return;
        }
        MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                                  "desejada na pesquisa a seguir!"),
                   mtWarning, {mbOK});
        const QVariant k = pesquisaContaCorrente(5);
        if (VarIsNull(k) || !k.isValid()) {
            F(t, "NUMERO_CONTA")->SetAsVariant(QVariant());
            F(t, "NOME_CONTA_CORRENTE")->SetAsVariant(QVariant());
            return;
        }
        F(t, "SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(k);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        for (const char *c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
            F(t, c)->SetAsVariant(QVariant());
    }
}

void TF_Titulo_Receber_Novo_Detalhe::IndiceLucroPerdaExit()
{
    TDataSet *t = T();
    if ((t->State() != dsEdit && t->State() != dsInsert) || F(t, "CODIGO_INDICE_LUCRO_PERDA")->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, localtimestamp(0))"
        "       * erp_fin.valor_indice(:I, t.data_vencimento) AS valor"
        "  FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("I"))->SetAsInteger(F(t, "CODIGO_INDICE_LUCRO_PERDA")->AsInteger());
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(F(t, "CHAVE")->AsLargeInt());
    q.Open();
    if (!q.IsEmpty())
        F(t, "VALOR_LUCRO_PERDA")->SetAsVariant(F(&q, "VALOR")->Value());
}
