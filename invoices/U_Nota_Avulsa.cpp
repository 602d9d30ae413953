#include "U_Nota_Avulsa.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Math.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_eDoc.h"
#include "U_Exportacoes.h"
#include "U_AmbienteNFe.h"

#include <QBoxLayout>
#include <QLabel>

QPointer<TF_Nota_Avulsa> F_Nota_Avulsa;

namespace {

// The header columns the list writes.
const char *const kColunas[] = {
    "sequencial_nota_saida", "nota_saida", "especie", "serie", "numero_complemento", "sequencial_categoria_pedido",
    "codigo_empresa", "codigo_cliente", "id_propriedade_rural", "uf", "sequencial_pedido", "sequencial_romaneio",
    "data_emissao", "data_saida", "codigo_indice", "total_produtos", "valor_total", "frete", "aliquota_frete",
    "valor_ipi", "despesas_acessorias", "desconto_valor", "desconto", "sequencial_condicao_pagamento",
    "id_especie_cobranca", "observacoes_corpo", "observacoes_adicionais", "observacoes", "observacoes_livros_fiscais",
    "selo_fiscal", "sequencial_transportadora", "tipo_frete", "placa_veiculo", "uf_placa", "quantidade_volumes",
    "especie_volumes", "marca", "peso_liquido", "peso_bruto", "id_pesagem", "sequencial_porto", "situacao",
    "nota_manual", "finalidade_emissao", "id_nota_fiscal_referencia", "sequencial_pdv", "numero_cupom_fiscal",
    "data_emissao_cupom_fiscal", "chave_acesso_nfe", "codigo_atividade_servico", "sequencial_lancamento",
    "prorrogacao_vencimento", "sequencial_tipo_transferencia", "numero_livros", "codigo_empresa_origem",
    "sequencial_display", "data_cancelamento", "usuario_cancelamento", "origem", "especie_referenciada",
    "serie_referenciada", "numero_nota_referenciada", "data_emissao_referenciada", "valor_icms_st"};

QVariant Valor(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

[[noreturn]] void Recusa(const QString &mensagem, TMsgDlgType tipo = mtError)
{
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

TCheckBox *Situacao(QWidget *pai, QBoxLayout *layout, const char *nome, const char *titulo, bool marcada)
{
    auto *c = new TCheckBox(pai, QString::fromLatin1(nome));
    c->SetCaption(QString::fromUtf8(titulo));
    c->SetChecked(marcada);
    layout->addWidget(c);
    return c;
}

}  // namespace

TF_Nota_Avulsa::TF_Nota_Avulsa(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Avulsa"));
    SetCaption(QStringLiteral("Nota Fiscal de Saída Manual"));
    // The list of invoices takes the screen (a 1366x768 screen less its frame).
    resize(1350, 700);
    B_Print->SetEnabled(true);
    B_Print->SetHint(QStringLiteral("Imprime a nota no formulário configurado"));
    Imprime1->SetVisible(false);
    Permisses1->SetVisible(false);

    Q_Nota_Saida.SetName(QStringLiteral("Q_Nota_Saida"));
    Q_Nota_Saida.SQL.SetText(QStringLiteral(
        "SELECT * FROM (/*PRG #4486*/ SELECT N.*, "
        "CASE WHEN N.SITUACAO IS NOT NULL THEN N.SITUACAO "
        "WHEN EXISTS (SELECT 1 FROM erp_mat.nota_saida_divergencia D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
        "THEN 'D' ELSE 'P' END AS SITUACAO_NOTA, "
        "substr(N.OBSERVACOES_CORPO, 1, 250) AS OBS_CORPO, C.RAZAO_SOCIAL AS RAZAO_SOCIAL_CLIENTE, C.UF AS ESTADO_CLIENTE, "
        "C.CIDADE AS CIDADE_CLIENTE, coalesce(F.UF, C.UF) AS UF_CLIENTE_FORNECEDOR, "
        "CAT.DESCRICAO AS DESCRICAO_CATEGORIA, CAT.OPERACAO, CAT.NOTA_COMPLEMENTO, CAT.NFE_PRODUTOR_RURAL, "
        "MD.CODIGO AS MODELO_DOCUMENTO, "
        "left(CASE WHEN NF.SITUACAO IS NOT NULL THEN erp_nfe.descricao_situacao(NF.SITUACAO, 'NF') "
        "ELSE erp_nfe.descricao_situacao(N.SITUACAO, 'NS') END, 255) AS DESC_SITUACAO, "
        "CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO AS DESCRICAO_CONDICAO_PAGAMENTO, "
        "P.NUMERO_PEDIDO, P.DATA_EMISSAO AS EMISSAO_PEDIDO, I.DESCRICAO AS DESCRICAO_INDICE, "
        "E.UF AS UF_EMPRESA, coalesce(E.INCIDE_ISS, 0) AS INCIDE_ISS, E.RAMO_ATIVIDADE, coalesce(N.ID_CUPOM, 0) AS NOTA_PDV, "
        "PDV.CODIGO_PDV, PDV.NOME_PDV, "
        "(SELECT count(*) FROM erp_mat.transferencia TR WHERE TR.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) AS TRANSFERENCIA, "
        "C.CGC AS CGC_CLIENTE, C.BAIRRO AS BAIRRO_CLIENTE, C.CEP AS CEP_CLIENTE, C.INSCRICAO_ESTADUAL AS INSCRICAO_CLIENTE, "
        "C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA, C.ORGAO_PUBLICO, concat_ws(' ', C.ENDERECO, C.NUMERO) AS ENDERECO_CLIENTE, "
        "concat_ws(' ', C.ENDERECO_COBRANCA, C.NUMERO_COBRANCA) AS ENDERECO_COBRANCA_CLIENTE, C.CEP_COBRANCA AS CEP_COBRANCA_CLIENTE, "
        "left(CASE WHEN NF.SITUACAO IS NOT NULL THEN erp_nfe.descricao_forma_emissao(coalesce(NF.FORMA_EMISSAO, 1)) ELSE '' END, 255) "
        "AS DESC_FORMA_EMISSAO, "
        "CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL THEN concat_ws(' ', NF.USUARIO_CRIACAO, to_char(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI')) "
        "END AS CRIACAO, TP.RAZAO_SOCIAL AS RAZAO_SOCIAL_TRANSPORTADORA, PR.NOME AS DESCRICAO, "
        "EC.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA, CA.DESCRICAO AS DESCRICAO_COD_ATIVIDADE, PO.DESCRICAO AS DESC_PORTO "
        "FROM erp_mat.nota_saida N "
        "LEFT JOIN erp_fin.cliente C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "LEFT JOIN erp_mat.fornecedor F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND F.CGC IS NOT NULL "
        "LEFT JOIN erp_ven.categoria_pedido CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
        "LEFT JOIN erp_nfe.nota_fiscal NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL "
        "LEFT JOIN erp_fis.modelo_documento_efd MD ON MD.ID_MODELO_DOCUMENTO_EFD = coalesce(NF.ID_MODELO_DOCUMENTO_EFD, CAT.ID_MODELO_DOCUMENTO_EFD) "
        "LEFT JOIN erp_ven.condicao_pagamento CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "LEFT JOIN erp_ven.pedido P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "LEFT JOIN erp_fin.pdv PDV ON PDV.SEQUENCIAL_PDV = N.SEQUENCIAL_PDV "
        "LEFT JOIN erp_fin.indice I ON I.CODIGO_INDICE = N.CODIGO_INDICE "
        "JOIN erp_fis.empresa E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN erp_ven.transportadora TP ON TP.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA "
        "LEFT JOIN erp_ven.v_propriedade_rural PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN erp_fin.especie_cobranca EC ON EC.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA "
        "LEFT JOIN erp_mat.codigo_atividade CA ON CA.CODIGO_ATIVIDADE = N.CODIGO_ATIVIDADE_SERVICO "
        "LEFT JOIN erp_ven.porto PO ON PO.SEQUENCIAL_PORTO = N.SEQUENCIAL_PORTO "
        "WHERE N.ORIGEM = 'M' AND N.CODIGO_EMPRESA = :EMPRESA "
        "AND N.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL) X "
        "WHERE X.SITUACAO_NOTA IN (SELECT CARACTER FROM erp.clausula_in WHERE CHAVE = 0) "
        "ORDER BY X.DATA_EMISSAO DESC, X.NOTA_SAIDA DESC"));
    Q_Nota_Saida.SetCachedUpdates(true);
    QStringList colunas, params, sets;
    for (const char *c : kColunas) {
        const QString col = QString::fromLatin1(c);
        const QString p = (col == "prorrogacao_vencimento" || col == "valor_ipi")
                              ? QStringLiteral("coalesce(:%1, 0)").arg(col.toUpper())
                              : QStringLiteral(":%1").arg(col.toUpper());
        colunas << col;
        params << p;
        if (col != "sequencial_nota_saida")
            sets << QStringLiteral("%1 = %2").arg(col, p);
    }
    Upd_Nota_Saida.InsertSQL.SetText(QStringLiteral("/*PRG #4486*/ INSERT INTO erp_mat.nota_saida (%1) VALUES (%2)")
                                         .arg(colunas.join(", "), params.join(", ")));
    Upd_Nota_Saida.ModifySQL.SetText(
        QStringLiteral("/*PRG #4486*/ UPDATE erp_mat.nota_saida SET %1 WHERE sequencial_nota_saida = :OLD_SEQUENCIAL_NOTA_SAIDA")
            .arg(sets.join(", ")));
    Upd_Nota_Saida.DeleteSQL.SetText(
        QStringLiteral("/*PRG #4486*/ DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    Q_Nota_Saida.SetUpdateObject(&Upd_Nota_Saida);
    DS_Nota_Saida.SetDataSet(&Q_Nota_Saida);
    DS_Nota_Saida.AutoEdit = false;
    Q_Nota_Saida.BeforeOpen = [this](TDataSet *d) { Q_Nota_SaidaBeforeOpen(d); };
    Q_Nota_Saida.AfterScroll = [this](TDataSet *d) { Q_Nota_SaidaAfterScroll(d); };
    Q_Nota_Saida.AfterOpen = [this](TDataSet *d) { Q_Nota_SaidaAfterScroll(d); };
    Q_Nota_Saida.AfterInsert = [this](TDataSet *d) { Q_Nota_SaidaAfterInsert(d); };
    Q_Nota_Saida.BeforePost = [this](TDataSet *d) { Q_Nota_SaidaBeforePost(d); };
    Q_Nota_Saida.BeforeDelete = [this](TDataSet *d) { Q_Nota_SaidaBeforeDelete(d); };
    OnClose = [this](TObject *s, TCloseAction &a) { FormClose(s, a); };

    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    Q_Empresa.SQL.SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || erp.codigo_empresa_texto(CODIGO_EMPRESA) || ') ' || RAZAO_SOCIAL AS RAZAO_SOCIAL, UF, "
        "CIDADE || ' - ' || UF AS CIDADE, RAZAO_SOCIAL AS NOME_EMPRESA FROM erp_fis.empresa "
        "WHERE erp.permissao_empresa(CODIGO_EMPRESA) = 1 ORDER BY 2"));
    DS_Empresa.SetDataSet(&Q_Empresa);
    Q_Parametros.SetName(QStringLiteral("Q_Parametros"));
    Q_Parametros.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    // The customer block of a customer of state 'EX' has no address, state, postal code, document
    // or registration; a rural property gives its address, town, postal code and producer's
    // registration.
    Q_NotaSaida.SetName(QStringLiteral("Q_NotaSaida"));
    Q_NotaSaida.SQL.SetText(QStringLiteral(
        "/*PRG #4486*/ SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, erp_ven.codigo_natureza(N.SEQUENCIAL_NOTA_SAIDA) AS CODIGO_NATUREZA_OPERACAO, "
        "erp_ven.descricao_natureza(N.SEQUENCIAL_NOTA_SAIDA) AS DESCRICAO_NATUREZA_OPERACAO, N.DATA_EMISSAO, N.DATA_SAIDA, "
        "E.CODIGO_ENTIDADE || ' - ' || E.NOME AS NOME_CLIENTE, E.TIPO_ENTIDADE AS TIPO_PESSOA, "
        "CASE WHEN C.UF = 'EX' THEN NULL ELSE coalesce(PR.ENDERECO, trim(coalesce(C.ENDERECO, '') || ' ' || coalesce(C.NUMERO, ''))) END AS ENDERECO_CLIENTE, "
        "C.BAIRRO AS BAIRRO_CLIENTE, coalesce(PR.CIDADE, C.CIDADE) AS CIDADE_CLIENTE, "
        "CASE WHEN C.UF = 'EX' THEN NULL ELSE coalesce(PR.UF, C.UF) END AS UF_CLIENTE, "
        "CASE WHEN C.UF = 'EX' THEN NULL ELSE coalesce(PR.CEP, C.CEP) END AS CEP_CLIENTE, "
        "CASE WHEN C.UF = 'EX' THEN NULL ELSE regexp_replace(C.CGC, '[^0-9]', '', 'g') END AS CNPJ_CLIENTE, "
        "CASE WHEN C.UF = 'EX' THEN NULL ELSE coalesce(PR.INSCRICAO_PRODUTOR, C.INSCRICAO_ESTADUAL) END AS INSCRICAO_ESTADUAL_CLIENTE, "
        "N.OBSERVACOES, N.OBSERVACOES_LIVROS_FISCAIS, N.OBSERVACOES_CORPO, NULL::varchar AS OBSERVACOES_ADICIONAIS, "
        "N.TOTAL_PRODUTOS, N.VALOR_TOTAL "
        "FROM erp_mat.nota_saida N "
        "JOIN erp_fin.cliente C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "LEFT JOIN erp_ven.entidade E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "LEFT JOIN erp_coop.propriedade_rural PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL "
        "WHERE N.ORIGEM = 'M' AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM erp.clausula_in WHERE CHAVE = 3) "
        "ORDER BY N.NOTA_SAIDA"));
    Q_Itens.SetName(QStringLiteral("Q_Itens"));
    Q_Itens.SQL.SetText(QStringLiteral(
        "/*PRG #4486*/ SELECT lpad(I.CODIGO_PRODUTO::text, 6, '0') AS CODIGO_PRODUTO, I.CODIGO_UNIDADE_MEDIDA, "
        "CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE I.QUANTIDADE END AS QUANTIDADE, I.VALOR_UNITARIO, "
        "I.VALOR_TOTAL, I.DESCRICAO FROM erp_mat.item_nota_servico I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA "
        "ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Tributacao.SetName(QStringLiteral("Q_Tributacao"));
    Q_Tributacao.SQL.SetText(QStringLiteral(
        "/*PRG #4486*/ SELECT DISTINCT trunc(T.CODIGO_NATUREZA_OPERACAO) AS CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA, "
        "T.IMPOSTO_DEBITADO, substr(T.OBSERVACAO, 1, 20) AS OBSERVACAO FROM erp_fis.tributacao_saida T "
        "WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND T.TIPO_IMPOSTO = 11 AND T.TIPO_TRIBUTACAO = 1"));

    // Filter panel.
    auto *filtro = new QHBoxLayout;
    combo_empresas = new TDBLookupComboBox(this, QStringLiteral("combo_empresas"));
    combo_empresas->SetListSource(&DS_Empresa);
    combo_empresas->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    filtro->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    filtro->addWidget(combo_empresas, 1);
    // Another company chosen: its billing parameters and NF-e environment are the list's from then on.
    QObject::connect(combo_empresas, &QComboBox::activated, this, [this](int) {
        const qint64 empresa = EmpresaEscolhida();
        AbreParametros(empresa);
        const AmbienteNFe ambiente = LeAmbienteNFe(empresa);
        utiliza_nfe = ambiente.utilizaNFe;
        tipo_ambiente = ambiente.ambiente;
        tipo_emissor = ambiente.tipoEmissor;
    });
    ADTDataInicial = new TDateEdit(this, QStringLiteral("ADTDataInicial"));
    ADTDataFinal = new TDateEdit(this, QStringLiteral("ADTDataFinal"));
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtro->addWidget(ADTDataInicial);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(ADTDataFinal);
    B_Localiza = new TSpeedButton(this, QStringLiteral("B_Localiza"));
    B_Localiza->SetCaption(QStringLiteral("&Localiza"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    B_Localiza->OnClick = [this](TObject *s) { B_LocalizaClick(s); };
    filtro->addWidget(B_Localiza);
    b_eDoc = new TSpeedButton(this, QStringLiteral("b_eDoc"));
    b_eDoc->SetCaption(QStringLiteral("e&Doc"));
    b_eDoc->SetHint(QStringLiteral("Abrir gerenciador eDoc"));
    b_eDoc->OnClick = [this](TObject *s) { b_eDocClick(s); };
    B_Novo->OnClick = [this](TObject *s) { B_NovoClick(s); };
    filtro->addWidget(b_eDoc);
    ClientLayout()->addLayout(filtro);
    auto *situacoes = new QHBoxLayout;
    CkbAbertas = Situacao(this, situacoes, "CkbAbertas", "Abertas", true);
    CkbDivergentes = Situacao(this, situacoes, "CkbDivergentes", "Divergentes", true);
    CkbEmEmissao = Situacao(this, situacoes, "CkbEmEmissao", "Em Emissão", true);
    CkbEmitidas = Situacao(this, situacoes, "CkbEmitidas", "Emitidas", false);
    CkbCanceladas = Situacao(this, situacoes, "CkbCanceladas", "Canceladas", false);
    CkbDenegadas = Situacao(this, situacoes, "CkbDenegadas", "Denegadas", false);
    situacoes->addStretch(1);
    ClientLayout()->addLayout(situacoes);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Nota_Saida);
    DBGrid1->SetReadOnly(true);
    const char *const grade[][2] = {{"MODELO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."}, {"SERIE", "Série"},
                                    {"NOTA_SAIDA", "Documento"}, {"DESC_SITUACAO", "Situação"},
                                    {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"}, {"CODIGO_CLIENTE", "Destinatário"},
                                    {"RAZAO_SOCIAL_CLIENTE", "Razão Social"}, {"DATA_EMISSAO", "Emissão"},
                                    {"DATA_SAIDA", "Saída"}, {"VALOR_TOTAL", "Valor Total"}};
    for (const auto &c : grade)
        DBGrid1->AddColumn(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]));
    // The total as the session writes money ("4.050,00"), whichever way the list was opened.
    DBGrid1->ColumnByFieldName(QStringLiteral("VALOR_TOTAL"))->DisplayFormat = QStringLiteral(",0.00");
    DBGrid1->OnTitleClick = [this](TColumn *c) { OnCliqueTitulo(c); };
    DBGrid1->OnDblClick = [this](TObject *s) {
        if (B_Altera->Enabled())
            B_AlteraClick(s);
    };
    ClientLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
}

TF_Nota_Avulsa::~TF_Nota_Avulsa()
{
    DBGrid1->SetDataSource(nullptr);
    combo_empresas->SetListSource(nullptr);
}

void TF_Nota_Avulsa::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Nota_Saida;
    F_Nota_Avulsa_Detalhe = Detalhe = CreateForm<TF_Nota_Avulsa_Detalhe>(this, this);
}

void TF_Nota_Avulsa::FormDestroy(TObject *Sender)
{
    TF_EntryGrid2::FormDestroy(Sender);
    if (Detalhe)
        Detalhe->Free();
}

void TF_Nota_Avulsa::B_NovoClick(TObject *)
{
    Detalhe->NovoRegistro(&Q_Nota_Saida);
}

// An invoice is deleted only without items and receivables; its title links go with it.
void TF_Nota_Avulsa::B_ExcluiClick(TObject *Sender)
{
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_Nota_Saida.IsEmpty())
        return;
    const QVariant nota = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsVariant();
    if (!Valor(QStringLiteral("SELECT 1 FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = :N LIMIT 1"), {{"N", nota}})
             .isNull()) {
        MessageDlg(QStringLiteral("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."),
                   mtInformation, {mbOK});
        return;
    }
    if (!Valor(QStringLiteral("SELECT 1 FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t "
                              "ON t.sequencial_titulo_receber = r.sequencial_titulo_receber WHERE r.sequencial_nota_saida = :N "
                              "LIMIT 1"), {{"N", nota}}).isNull()) {
        MessageDlg(QStringLiteral("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois "
                                  "excluir a nota."), mtInformation, {mbOK});
        return;
    }
    Detalhe->ExcluiRegistro(&Q_Nota_Saida);
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeDelete(TDataSet *DataSet)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN "
                                 "(SELECT sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber "
                                 "WHERE sequencial_nota_saida = :N)"));
    q.ParamByName("N")->SetAsVariant(DataSet->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsVariant());
    q.ExecSQL();
}

// Leaving the list: the current invoice of a Brazilian company gets its tax lines when it has none.
void TF_Nota_Avulsa::FormClose(TObject *, TCloseAction &)
{
    if (!Detalhe || !Q_Nota_Saida.Active() || Q_Nota_Saida.IsEmpty())
        return;
    const QVariant nota = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsVariant();
    const QString pais = Valor(QStringLiteral("SELECT codigo_pais FROM erp_fis.empresa WHERE codigo_empresa = :E"),
                               {{"E", Q_Nota_Saida.FieldByName("CODIGO_EMPRESA")->AsVariant()}}).toString();
    if (pais == QLatin1String("55") &&
        Valor(QStringLiteral("SELECT 1 FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = :N LIMIT 1"), {{"N", nota}})
            .isNull()) {
        TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
        TTransactionScope transacao(db);
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT erp_fis.pkg_tributacao_saida__gera_tributacao_nota_avulsa(:N)"));
            q.ParamByName("N")->SetAsVariant(nota);
            q.ExecSQL();
            transacao.Commit();
        } catch (...) {
            transacao.Rollback();
            throw;
        }
    }
}

void TF_Nota_Avulsa::B_AlteraClick(TObject *Sender)
{
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (Q_Nota_Saida.IsEmpty())
        return;
    const bool impressa = Q_Nota_Saida.FieldByName("SITUACAO")->AsString() == QLatin1String("I");
    Detalhe->SoTransporte = !impressa && Q_Nota_Saida.FieldByName("TRANSFERENCIA")->AsInteger() == 1;
    if (impressa)
        Detalhe->ConsultaRegistro(&Q_Nota_Saida);
    else if (B_Altera->Enabled())
        Detalhe->AlteraRegistro(&Q_Nota_Saida);
    else
        Detalhe->ConsultaRegistro(&Q_Nota_Saida);
    Detalhe->SoTransporte = false;
}

void TF_Nota_Avulsa::AbreParametros(qint64 empresa)
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    Q_Parametros.Open();
}

void TF_Nota_Avulsa::FormShow(TObject *Sender)
{
    const qint64 atual = EmpresaAtual().toLongLong();
    AbreParametros(atual);
    const AmbienteNFe ambiente = LeAmbienteNFe(atual);
    utiliza_nfe = ambiente.utilizaNFe;
    tipo_ambiente = ambiente.ambiente;
    tipo_emissor = ambiente.tipoEmissor;
    sql_q_nota_saida = Q_Nota_Saida.SQL.Text();
    Q_Empresa.Close();
    Q_Empresa.Open();
    combo_empresas->SetKeyValue(atual);
    if (Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), atual))
        combo_empresas->SetKeyValue(atual);
    const TDateTime hoje = Int(DataHoraServidor());
    ADTDataInicial->SetDate(hoje - 30);
    ADTDataFinal->SetDate(hoje);
    TF_EntryGrid2::FormShow(Sender);
}

qint64 TF_Nota_Avulsa::EmpresaEscolhida() const
{
    const QVariant k = combo_empresas->KeyValue();
    return k.isNull() ? EmpresaAtual().toLongLong() : k.toLongLong();
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforeOpen(TDataSet *)
{
    LimpaClausulaIn(0);
    const std::pair<TCheckBox *, const char *> caixas[] = {{CkbAbertas, "P"},   {CkbDivergentes, "D"},
                                                           {CkbEmEmissao, "G"}, {CkbEmitidas, "I"},
                                                           {CkbCanceladas, "C"}, {CkbDenegadas, "R"}};
    for (const auto &[caixa, codigo] : caixas)
        if (caixa->Checked())
            InsereClausulaIn(0, QVariant(QString::fromLatin1(codigo)));
    if (const qint64 e = EmpresaEscolhida(); Q_Empresa.Active() && e)
        Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), e);
    Q_Nota_Saida.ParamByName("EMPRESA")->SetAsLargeInt(EmpresaEscolhida());
    Q_Nota_Saida.ParamByName("DATA_INICIAL")->SetAsDateTime(Int(ADTDataInicial->Date()));
    Q_Nota_Saida.ParamByName("DATA_FINAL")->SetAsDateTime(Int(ADTDataFinal->Date()) + 1 - 1.0 / 86400);
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterScroll(TDataSet *)
{
    Incide_ISS = Q_Nota_Saida.IsEmpty() ? 0 : Q_Nota_Saida.FieldByName("INCIDE_ISS")->AsFloat();
}

void TF_Nota_Avulsa::B_LocalizaClick(TObject *)
{
    Q_Nota_Saida.Close();
    Q_Nota_Saida.Open();
}

void AbreConsoleDocumentos(const QList<qint64> &notas, bool servico)
{
    if (!servico && !notas.isEmpty()) {
        F_eDoc = CreateForm<TF_eDoc>(Application);
        struct Libera {
            ~Libera()
            {
                if (F_eDoc)
                    F_eDoc->Free();
            }
        } libera;
        F_eDoc->gerenciarNFe(notas.first());
        return;
    }
    if (notas.isEmpty())
        return;
    // Service invoices go to the console's NFS-e tab through key list 10.
    F_eDoc = CreateForm<TF_eDoc>(Application);
    struct Libera {
        ~Libera()
        {
            if (F_eDoc)
                F_eDoc->Free();
        }
    } libera;
    LimpaClausulaIn(10);
    for (qint64 nota : notas)
        InsereClausulaIn(10, nota);
    F_eDoc->gerenciarNFSe(10);
}

// The chosen invoices' electronic documents (ID_NOTA_FISCAL) go to the console: the current one
// for an NF-e, every selected one for service invoices.
void TF_Nota_Avulsa::b_eDocClick(TObject *)
{
    // The document may have been made after the list was read (closing the invoice makes it).
    const QVariant idNota = Q_Nota_Saida.IsEmpty()
        ? QVariant()
        : Valor(QStringLiteral("SELECT id_nota_fiscal FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :N"),
                {{"N", Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsVariant()}});
    if (Q_Nota_Saida.IsEmpty() || idNota.isNull()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"), mtInformation,
                   {mbOK});
        return;
    }
    if (Valor(QStringLiteral("SELECT nfe_transmitida_fora_sistema FROM erp_ven.categoria_pedido "
                             "WHERE sequencial_categoria_pedido = :C"),
              {{"C", Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant()}}).toInt() == 1) {
        MessageDlg(QStringLiteral("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Brumalis (eDoc)."),
                   mtInformation, {mbOK});
        return;
    }
    const qint64 nota = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
    QList<qint64> documentos{idNota.toLongLong()};
    AbreConsoleDocumentos(documentos, Q_Nota_Saida.FieldByName("ESPECIE")->AsString() != QLatin1String("NFe"));
    Q_Nota_Saida.Close();
    Q_Nota_Saida.Open();
    Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota);
}

void TF_Nota_Avulsa::B_PrintClick(TObject *)
{
    if (Q_Nota_Saida.IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhuma nota selecionada para imprimir!"), mtInformation, {mbOK});
        return;
    }
    const qint64 nota = Q_Nota_Saida.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariant(double(nota)));
    try {
        QObject *dono = this;
        TRDprint *impressora = &RDprint1;
        erp::shell::ChamaExportacao(RetornaConfiguracao(QStringLiteral("imprime_nota_avulsa")).toString().trimmed(), dono,
                                    impressora);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QString::fromUtf8("Não foi possível executar a impressão da nota fiscal avulsa! Verifique o formulário "
                                     "configurado."),
                   mtError, {mbOK});
    } catch (const EAbort &) {
        // a refusal of the form, already told to the user
    }
    Q_Nota_Saida.Close();
    Q_Nota_Saida.Open();
    Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota);
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterInsert(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    F("ORIGEM")->SetAsString(QStringLiteral("M"));
    F("SEQUENCIAL_NOTA_SAIDA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_MAT.SQ_NOTA_SAIDA")));
    F("DATA_SAIDA")->SetAsDateTime(Int(DataHoraServidor()));
    F("DATA_EMISSAO")->SetAsDateTime(F("DATA_SAIDA")->AsDateTime());
    F("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaEscolhida());
    F("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    F("FINALIDADE_EMISSAO")->SetAsString(QStringLiteral("1"));
    F("SITUACAO")->Clear();
    F("SITUACAO_NOTA")->SetAsString(QStringLiteral("P"));
    for (const char *c : {"TOTAL_PRODUTOS", "VALOR_TOTAL", "PESO_LIQUIDO", "PESO_BRUTO", "NOTA_MANUAL", "ALIQUOTA_FRETE"})
        F(c)->SetAsInteger(0);
    F("CODIGO_INDICE")->SetAsVariant(RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toLongLong());
    F("NOTA_PDV")->SetAsInteger(0);
    F("NFE_PRODUTOR_RURAL")->SetAsInteger(0);
    m_especieNumerada.clear();
    m_serieNumerada.clear();
    m_numeroNFePendente = {};
}

void TF_Nota_Avulsa::CarregaCategoria()
{
    Categoria = {};
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    q.ParamByName("C")->SetAsVariant(Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    q.Open();
    if (q.IsEmpty())
        return;
    Categoria.NOTA_SERVICO_ELETRONICA = q.FieldByName("NOTA_SERVICO_ELETRONICA")->AsInteger();
    Categoria.NFE_PRODUTOR_RURAL = q.FieldByName("NFE_PRODUTOR_RURAL")->AsInteger();
    Categoria.vCategoria = Categoria.NFE_PRODUTOR_RURAL;
    Categoria.NFE_transferencia_icms = q.FieldByName("NOTA_TRANSFERENCIA_ICMS")->AsInteger();
    Categoria.PainelNotaReferenciada = q.FieldByName("NOTA_COMPLEMENTO")->AsInteger() == 1;
    Categoria.PainelCupomReferenciado =
        !Categoria.PainelNotaReferenciada && q.FieldByName("CUPOM_FISCAL_REFERENCIADO")->AsInteger() == 1;
    Categoria.PainelPorto = q.FieldByName("SUB_OPERACAO")->AsString() == QLatin1String("EXP");
    Categoria.OPERACAO = q.FieldByName("OPERACAO")->AsString();
}

void TF_Nota_Avulsa::ValidarCategoria_ComValidacao()
{
    const qint64 empresa = EmpresaEscolhida();
    AbreParametros(empresa);
    auto N = [this](const char *n) { return Q_Nota_Saida.FieldByName(QString::fromLatin1(n)); };
    auto P = [this](const char *n) { return Q_Parametros.FieldByName(QString::fromLatin1(n)); };
    const QVariant categoria = N("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant();
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("/*PRG #4486*/ SELECT utiliza_serie_especifica, serie_especifica, especie_especifica "
                                   "FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    cat.ParamByName("C")->SetAsVariant(categoria);
    cat.Open();
    const bool servico = Categoria.NOTA_SERVICO_ELETRONICA == 1;
    // The NF-e number is not drawn here (the category may be left many times, the invoice never
    // saved): the counter is chosen now and drawn when the invoice is first stored.
    auto numeroNFe = [&](const QString &tipo, const QVariant &serie, const QVariant &especie) {
        m_numeroNFePendente = {tipo, serie, especie};
        return QVariant();
    };
    m_especieNumerada.clear();
    m_serieNumerada.clear();
    m_numeroNFePendente = {};
    if (!servico && !cat.IsEmpty() && cat.FieldByName("UTILIZA_SERIE_ESPECIFICA")->AsInteger() == 1) {
        N("ESPECIE")->SetAsVariant(cat.FieldByName("ESPECIE_ESPECIFICA")->AsVariant());
        N("SERIE")->SetAsVariant(cat.FieldByName("SERIE_ESPECIFICA")->AsVariant());
        N("NOTA_SAIDA")->SetAsVariant(numeroNFe(QStringLiteral("NS"), cat.FieldByName("SERIE_ESPECIFICA")->AsVariant(),
                                                cat.FieldByName("ESPECIE_ESPECIFICA")->AsVariant()));
        m_especieNumerada = N("ESPECIE")->AsString();
        m_serieNumerada = N("SERIE")->AsString();
        return;
    }
    N("ESPECIE")->SetAsVariant(servico ? P("ESPECIE_NFSE")->AsVariant() : P("ESPECIE")->AsVariant());
    const QString ramo = RamoAtividadeEmpresa(empresa);
    const QString calculo = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    if (ramo == "FRIG" || ramo == "SOAP" ||
        (calculo.isEmpty() && (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)))) {
        if (P("SERIE")->IsNull() && !servico)
            Recusa(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                                  "para a empresa %1.").arg(empresa));
        N("SERIE")->SetAsVariant(P("SERIE")->AsVariant());
    }
    if (utiliza_nfe == 1) {
        const QString tipo = servico ? QStringLiteral("NFS")
                                     : Categoria.NFE_PRODUTOR_RURAL == 1 ? QStringLiteral("NSP") : QStringLiteral("NS");
        N("NOTA_SAIDA")->SetAsVariant(numeroNFe(tipo, {}, {}));
        N("SERIE")->SetAsVariant(servico ? P("SERIE_NFSE")->AsVariant() : P("SERIE")->AsVariant());
        return;
    }
    if (calculo == "METODO_A" || calculo == "METODO_I") {
        N("NOTA_SAIDA")->SetAsVariant(N("SEQUENCIAL_NOTA_SAIDA")->AsVariant());
    } else if (P("CONTROLA_NUMERACAO_NOTA")->AsInteger() != 0) {
        N("ESPECIE")->SetAsVariant(P("ESPECIE")->AsVariant());
        N("SERIE")->SetAsVariant(P("SERIE")->AsVariant());
        N("NOTA_SAIDA")->SetAsVariant(Valor(QStringLiteral("SELECT erp_mat.pkg_nota_saida__proximo_numero(:E, :ES, :S)"),
                                            {{"E", empresa}, {"ES", P("ESPECIE")->AsVariant()}, {"S", P("SERIE")->AsVariant()}}));
        m_especieNumerada = N("ESPECIE")->AsString();
        m_serieNumerada = N("SERIE")->AsString();
    } else {
        const bool porSerie = ramo == "FRIG" || ramo == "SOAP" || calculo.isEmpty();
        N("NOTA_SAIDA")->SetAsVariant(Valor(QStringLiteral("SELECT erp_mat.pkg_nota_saida__proximo_numero_nf(:E, :S)"),
                                            {{"E", empresa}, {"S", porSerie ? P("SERIE")->AsVariant() : QVariant()}}));
    }
}

void TF_Nota_Avulsa::ValidarCategoria_SemValidacao()
{
    TQuery cat;
    cat.SQL.SetText(QStringLiteral("SELECT especie, serie FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"));
    cat.ParamByName("C")->SetAsVariant(Q_Nota_Saida.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant());
    cat.Open();
    const QVariant especie = cat.IsEmpty() ? QVariant() : cat.FieldByName("ESPECIE")->AsVariant();
    const QVariant serie = cat.IsEmpty() ? QVariant() : cat.FieldByName("SERIE")->AsVariant();
    Q_Nota_Saida.FieldByName("ESPECIE")->SetAsVariant(especie);
    Q_Nota_Saida.FieldByName("SERIE")->SetAsVariant(serie);
    Q_Nota_Saida.FieldByName("NOTA_SAIDA")->SetAsVariant(
        Valor(QStringLiteral("SELECT erp_mat.pkg_nota_saida__proximo_numero(:E, :ES, :S)"),
              {{"E", EmpresaEscolhida()}, {"ES", especie}, {"S", serie}}));
    m_especieNumerada = especie.toString();
    m_serieNumerada = serie.toString();
}

void TF_Nota_Avulsa::Q_Nota_SaidaBeforePost(TDataSet *DataSet)
{
    auto F = [DataSet](const char *n) { return DataSet->FieldByName(QString::fromLatin1(n)); };
    const bool inserindo = DataSet->State() == dsInsert;
    if (F("DATA_EMISSAO")->IsNull())
        Recusa(QStringLiteral("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
    if (F("DATA_SAIDA")->IsNull())
        Recusa(QStringLiteral("É necessário informar a Data de Saída da Nota! Por favor, verifique!"));
    if (F("TOTAL_PRODUTOS")->IsNull())
        Recusa(QStringLiteral("É necessário informar o Total dos Produtos! Por favor, verifique!"));
    if (F("CODIGO_INDICE")->IsNull())
        Recusa(QStringLiteral("É necessário informar a Moeda! Por favor, verifique!"));
    CarregaCategoria();
    if (Categoria.vCategoria == 1 && !F("SERIE")->AsString().trimmed().isEmpty()) {
        bool ok = false;
        const int serie = F("SERIE")->AsString().trimmed().toInt(&ok);
        if (!ok || serie < 920 || serie > 969)
            Recusa(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                                  "verifique configuração nos Parametros Comerciais, aba Faturamento!"));
    }
    if (!F("NUMERO_CUPOM_FISCAL")->IsNull() && F("NUMERO_CUPOM_FISCAL")->AsInteger() == 0)
        F("NUMERO_CUPOM_FISCAL")->Clear();
    const QVariant armazenado = Valor(QStringLiteral("SELECT nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :S"),
                                      {{"S", F("SEQUENCIAL_NOTA_SAIDA")->AsVariant()}});
    if (armazenado.isValid())
        F("NOTA_SAIDA")->SetAsVariant(armazenado);
    const QVariant categoria = F("SEQUENCIAL_CATEGORIA_PEDIDO")->AsVariant();
    if (!categoria.isNull() && (inserindo || categoria != F("SEQUENCIAL_CATEGORIA_PEDIDO")->OldValue()) &&
        !CategoriaPedidoAtiva(categoria.toLongLong()))
        Abort();
    if (Categoria.PainelNotaReferenciada && F("ID_NOTA_FISCAL_REFERENCIA")->AsString().trimmed().isEmpty()) {
        MostraCampoDoEditor("DBEdtNotaRef");
        Recusa(QStringLiteral("Nota Referencia deve ser informada."), mtInformation);
    }
    if (Categoria.PainelCupomReferenciado) {
        if (F("CODIGO_PDV")->AsString().trimmed().isEmpty()) {
            MostraCampoDoEditor("DBEdit26");
            Recusa(QStringLiteral("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"), mtInformation);
        }
        if (F("NUMERO_CUPOM_FISCAL")->AsString().trimmed().isEmpty()) {
            MostraCampoDoEditor("DBEdit25");
            throw Exception(QStringLiteral("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"));
        }
        if (F("DATA_EMISSAO_CUPOM_FISCAL")->IsNull()) {
            MostraCampoDoEditor("DBEditDataCupom");
            Recusa(QStringLiteral("ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"),
                   mtInformation);
        }
    }
    if (Categoria.OPERACAO == QLatin1String("V") && !F("CODIGO_CLIENTE")->IsNull()) {
        const QVariant tipo = Valor(QStringLiteral(
            "SELECT tipo FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = :C "
            "ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1"), {{"C", F("CODIGO_CLIENTE")->AsVariant()}});
        if (tipo.toString() == QLatin1String("B")) {
            MessageBox(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado."),
                       QStringLiteral("Cliente bloqueado"), MB_OK | MB_ICONERROR);
            Abort();
        }
    }
    if (Categoria.PainelNotaReferenciada) {
        if (F("FINALIDADE_EMISSAO")->AsString().isEmpty())
            F("FINALIDADE_EMISSAO")->SetAsString(QStringLiteral("2"));
    } else {
        F("FINALIDADE_EMISSAO")->SetAsString(Categoria.NFE_transferencia_icms == 1 ? QStringLiteral("3") : QStringLiteral("1"));
    }
    F("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsVariant(
        RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                     QStringLiteral("codigo_condicao_pagamento"), F("CODIGO_CONDICAO_PAGAMENTO")->AsVariant()));
    if (!F("NUMERO_PEDIDO")->AsString().trimmed().isEmpty()) {
        TQuery pedido;
        pedido.SQL.SetText(QStringLiteral("SELECT sequencial_pedido, sequencial_romaneio FROM erp_ven.pedido "
                                          "WHERE numero_pedido = :P AND codigo_empresa = :E"));
        pedido.ParamByName("P")->SetAsVariant(F("NUMERO_PEDIDO")->AsString().trimmed());
        pedido.ParamByName("E")->SetAsVariant(F("CODIGO_EMPRESA")->AsVariant());
        pedido.Open();
        if (pedido.IsEmpty())
            Recusa(QStringLiteral("Pedido inexistente!"));
        F("SEQUENCIAL_PEDIDO")->SetAsVariant(pedido.Fields[0]->AsVariant());
        F("SEQUENCIAL_ROMANEIO")->SetAsVariant(pedido.Fields[1]->AsVariant());
    } else {
        F("SEQUENCIAL_PEDIDO")->Clear();
        F("SEQUENCIAL_ROMANEIO")->Clear();
    }
    if (const QString calculo = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
        (calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F")) && !F("ID_PROPRIEDADE_RURAL")->IsNull())
        F("UF")->SetAsVariant(Valor(QStringLiteral(
            "SELECT ci.uf FROM erp_pec.propriedade_rural p JOIN erp_ven.entidade e ON e.id_entidade = p.id_entidade "
            "LEFT JOIN erp_fin.cep c ON c.cep = e.cep LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = c.codigo_cidade "
            "WHERE p.id_propriedade = :P"), {{"P", F("ID_PROPRIEDADE_RURAL")->AsVariant()}}));
    const QVariant totalAnterior = F("VALOR_TOTAL")->OldValue();
    if (DataSet->State() == dsEdit &&
        (totalAnterior.isNull() != F("VALOR_TOTAL")->IsNull() ||
         qRound64(totalAnterior.toDouble() * 100) != qRound64(F("VALOR_TOTAL")->AsFloat() * 100)))
        RemoveTitulosDoTotalAnterior(F("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt());
    if (!categoria.isNull() &&
        Valor(QStringLiteral("SELECT permite_nota_avulsa FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :C"),
              {{"C", categoria}}).toInt() != 1)
        Recusa(QStringLiteral("Categoria informada não permite fazer nota avulsa."));
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && inserindo) {
        TQuery lock;
        lock.SQL.SetText(QStringLiteral("/*PRG #4486*/ LOCK TABLE erp_mat.nota_saida, erp_mat.nota_entrada IN EXCLUSIVE MODE"));
        lock.ExecSQL();
    }
    if (Valor(QStringLiteral("/*PRG# 4488*/ SELECT 1 FROM erp_ven.categoria_pedido c WHERE c.sequencial_categoria_pedido = :C "
                             "AND c.permite_nota_avulsa = 1 AND (coalesce(c.permissao_empresa, 0) = 0 OR "
                             "(c.permissao_empresa = 1 AND EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_empresa e "
                             "WHERE e.sequencial_categoria_pedido = c.sequencial_categoria_pedido AND e.codigo_empresa = :E)))"),
              {{"C", categoria}, {"E", F("CODIGO_EMPRESA")->AsVariant()}}).isNull())
        Recusa(QStringLiteral("Categoria não encontrada ou não permitida para a Empresa da Nota!"));
    if (Categoria.PainelPorto && F("SEQUENCIAL_PORTO")->IsNull() && F("SITUACAO")->AsString() != QLatin1String("F"))
        Recusa(QStringLiteral("Categoria informada define que se trata de uma nota de Exportação, portanto é obrigatório "
                              "informar o Porto Embarque da aba transportes! Por favor verifique!"));
    if (F("CODIGO_CLIENTE")->AsInteger() != 0) {
        const QVariant entidade = Valor(QStringLiteral("SELECT id_entidade FROM erp_fin.cliente WHERE codigo_cliente = :C"),
                                        {{"C", F("CODIGO_CLIENTE")->AsVariant()}});
        if (entidade.isNull() || EntidadeAtiva(entidade.toLongLong()) != 1)
            Recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
    if (F("SEQUENCIAL_TRANSPORTADORA")->AsInteger() != 0) {
        const QVariant entidade = Valor(QStringLiteral("SELECT id_entidade FROM erp_ven.transportadora WHERE sequencial_transportadora = :T"),
                                        {{"T", F("SEQUENCIAL_TRANSPORTADORA")->AsVariant()}});
        if (entidade.isNull() || EntidadeAtiva(entidade.toLongLong()) != 1)
            Recusa(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
    }
    // The NF-e counter the category chose is drawn by the save that first stores the invoice,
    // inside its transaction: a save that fails gives the number back with the rest.
    if (!m_numeroNFePendente.tipo.isEmpty() && !armazenado.isValid())
        F("NOTA_SAIDA")->SetAsVariant(NumeroNFeDoContador(F("CODIGO_EMPRESA")->AsLargeInt()));
    // A number drawn by the next-free-number rule is taken only now, under the lock of its
    // species and series, so sessions saving at the same time never store one number twice.
    if (inserindo && !m_especieNumerada.isEmpty() && F("ESPECIE")->AsString() == m_especieNumerada &&
        F("SERIE")->AsString() == m_serieNumerada)
        F("NOTA_SAIDA")->SetAsVariant(Valor(QStringLiteral("SELECT erp_mat.pkg_nota_saida__reserva_numero_avulsa(:E, :ES, :S, :N)"),
                                            {{"E", F("CODIGO_EMPRESA")->AsVariant()}, {"ES", m_especieNumerada},
                                             {"S", m_serieNumerada}, {"N", F("NOTA_SAIDA")->AsVariant()}}));
    if (F("NOTA_MANUAL")->AsInteger() == 1) {
        F("SITUACAO")->SetAsString(QStringLiteral("I"));
        F("SITUACAO_NOTA")->SetAsString(QStringLiteral("I"));
    }
}

QVariant TF_Nota_Avulsa::NumeroNFeDoContador(qint64 empresa)
{
    const NumeroNFePendente &n = m_numeroNFePendente;
    TQuery q;
    if (n.serie.isNull())
        q.SQL.SetText(QStringLiteral("SELECT erp_mat.gerar_numero_nfe(:E, :T)"));
    else
        q.SQL.SetText(QStringLiteral("SELECT erp_mat.gerar_numero_nfe(:E, :T, :S, :ES)"));
    q.ParamByName("E")->SetAsLargeInt(empresa);
    q.ParamByName("T")->SetAsString(n.tipo);
    if (!n.serie.isNull()) {
        q.ParamByName("S")->SetAsVariant(n.serie);
        q.ParamByName("ES")->SetAsVariant(n.especie);
    }
    q.Open();
    return q.Fields[0]->AsVariant();
}

// The editor shows the field a refused save names (its first tab), when the editor exists.
void TF_Nota_Avulsa::MostraCampoDoEditor(const char *campo)
{
    if (Detalhe)
        Detalhe->FocaNoCorpo(Detalhe->findChild<QWidget *>(QString::fromLatin1(campo)));
}

// A changed total makes the invoice's receivables obsolete: they are generated again from the new
// total. Settled titles, or titles with instructions typed by hand, stop the save; automatic
// instructions go with their titles, and so do the titles' links to the invoice.
void TF_Nota_Avulsa::RemoveTitulosDoTotalAnterior(qint64 nota)
{
    if (!Valor(QStringLiteral("SELECT 1 FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = :N AND data_baixa IS NOT NULL "
                              "LIMIT 1"), {{"N", nota}}).isNull())
        throw Exception(QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para "
                                       "esta Nota"));
    const QString titulosDaNota = QStringLiteral(
        "SELECT r.sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber r "
        "JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber "
        "WHERE r.sequencial_nota_saida = :N");
    if (!Valor(QStringLiteral("SELECT 1 FROM erp_fin.instrucao_titulo WHERE origem = 'M' AND sequencial_titulo_receber IN (%1) "
                              "LIMIT 1").arg(titulosDaNota), {{"N", nota}}).isNull())
        throw Exception(QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem instruções cadastras "
                                       "para este Título"));
    auto executa = [nota](const QString &sql) {
        TQuery q;
        q.SQL.SetText(sql);
        q.ParamByName("N")->SetAsLargeInt(nota);
        q.ExecSQL();
    };
    executa(QStringLiteral("DELETE FROM erp_fin.instrucao_titulo WHERE origem = 'A' AND sequencial_titulo_receber IN (%1)")
                .arg(titulosDaNota));
    executa(QStringLiteral("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber IN "
                           "(SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = :N)"));
    executa(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = :N"));
}

bool TF_Nota_Avulsa::DescartaNotaNaoGravada(qint64 nota)
{
    if (nota <= 0 ||
        Valor(QStringLiteral("SELECT 1 FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :N AND situacao IS NULL "
                             "AND id_nota_fiscal IS NULL AND NOT EXISTS (SELECT 1 FROM erp_mat.item_nota_servico i "
                             "WHERE i.sequencial_nota_saida = :N)"), {{"N", nota}}).isNull())
        return false;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    try {
        RemoveTitulosDoTotalAnterior(nota);
        for (const char *sql : {"DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = :N",
                                "DELETE FROM erp_mat.nota_saida_documentos WHERE sequencial_nota_saida = :N",
                                "DELETE FROM erp_mat.nota_saida_ordem_servico WHERE sequencial_nota_saida = :N",
                                "DELETE FROM erp_mat.nota_saida_desconto WHERE sequencial_nota_saida = :N",
                                "DELETE FROM erp_mat.nota_saida_divergencia WHERE sequencial_nota_saida = :N",
                                "DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :N"}) {
            TQuery q;
            q.SQL.SetText(QString::fromLatin1(sql));
            q.ParamByName("N")->SetAsLargeInt(nota);
            q.ExecSQL();
        }
        transacao.Commit();
    } catch (const EAbort &) {
        transacao.Rollback();
        throw;
    } catch (const Exception &) {
        // Titles already settled or instructions typed by hand: the invoice stays as stored.
        transacao.Rollback();
        return false;
    }
    return true;
}

void TF_Nota_Avulsa::Grava()
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    const bool propria = !db->InTransaction();
    if (propria)
        db->StartTransaction();
    try {
        if (Q_Nota_Saida.State() == dsInsert || Q_Nota_Saida.State() == dsEdit)
            Q_Nota_Saida.Post();
        Q_Nota_Saida.ApplyUpdates();
        if (propria)
            db->Commit();
    } catch (...) {
        if (propria && db->InTransaction())
            db->Rollback();
        if (Q_Nota_Saida.State() == dsBrowse && Q_Nota_Saida.UpdatesPending())
            Q_Nota_Saida.Edit();
        throw;
    }
    Q_Nota_Saida.CommitUpdates();
}
