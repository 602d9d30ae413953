#include "U_LiberacaoPreco.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_LiberacaoPrecoDetalhe.h"
#include "U_LiberacaoPrecoProduto.h"
#include "Forms.h"
#include "Handlers.h"

#include <QHBoxLayout>

TF_LiberacaoPreco *F_LiberacaoPreco = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const SqlLiberacoes = R"(SELECT * FROM (SELECT /*PRG#295*/ l.codigo_cliente, ec.codigo_entidade AS codigo_entidade_cliente,
       c.cgc AS cgc_cliente, c.nome_fantazia AS cliente, ec.nome AS razao_social_cliente,
       l.sequencial_produto, p.codigo_produto, p.nome AS produto, l.codigo_representante,
       er.codigo_entidade AS codigo_entidade_representante, er.nome AS razao_social_representante,
       r.fantasia AS representante, l.data_vencimento, l.preco_anterior, l.preco_liberado, l.id_liberacao_preco,
       l.codigo_empresa, l.sequencial_tabela_preco, l.altera_comissao, t.numero_tabela, t.descricao AS tabela_preco,
       l.sequencial_condicao_pagamento, l.comissao, cp.codigo_condicao_pagamento, cp.descricao AS condicao_pagamento,
       l.usuario, l.preco_custo_anterior, l.preco_custo_liberado, l.altera_preco_custo,
       coalesce(l.venda_liberada, 1) AS venda_liberada, l.liberado_preco_fora_alcada, l.peso_minimo_liberacao,
       coalesce(t.variacao_unidade_vendida, 0) AS variacao_unidade_vendida, l.rede, l.sequencial_item_pedido
  FROM erp_ven.liberacao_preco l
  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = l.sequencial_tabela_preco
  JOIN erp_fin.cliente c ON c.codigo_cliente = l.codigo_cliente
  JOIN erp_ven.entidade ec ON ec.id_entidade = c.id_entidade
  JOIN erp_fin.representante r ON r.codigo_representante = l.codigo_representante
  JOIN erp_ven.entidade er ON er.codigo_entidade = r.codigo_entidade
  JOIN erp_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = l.sequencial_condicao_pagamento
 WHERE l.codigo_empresa = :CODIGO_EMPRESA) x
 ORDER BY x.data_vencimento DESC, x.id_liberacao_preco DESC)";

const char *const SqlInsere = R"(INSERT INTO erp_ven.liberacao_preco /*PRG#295*/
  (id_liberacao_preco, codigo_cliente, codigo_empresa, codigo_representante, sequencial_tabela_preco,
   sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado, data_vencimento, comissao,
   altera_comissao, preco_custo_anterior, preco_custo_liberado, altera_preco_custo, venda_liberada,
   liberado_preco_fora_alcada, peso_minimo_liberacao, rede, sequencial_item_pedido, usuario)
VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,
   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO, :COMISSAO,
   coalesce(:ALTERA_COMISSAO, 0), :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, coalesce(:ALTERA_PRECO_CUSTO, 0),
   :VENDA_LIBERADA, coalesce(:LIBERADO_PRECO_FORA_ALCADA, 0), :PESO_MINIMO_LIBERACAO, coalesce(:REDE, 0),
   :SEQUENCIAL_ITEM_PEDIDO, :USUARIO))";

const char *const SqlAltera = R"(UPDATE erp_ven.liberacao_preco /*PRG#295*/
   SET preco_liberado = :PRECO_LIBERADO, preco_custo_liberado = :PRECO_CUSTO_LIBERADO,
       altera_preco_custo = coalesce(:ALTERA_PRECO_CUSTO, 0), altera_comissao = coalesce(:ALTERA_COMISSAO, 0),
       comissao = :COMISSAO, venda_liberada = :VENDA_LIBERADA,
       liberado_preco_fora_alcada = coalesce(:LIBERADO_PRECO_FORA_ALCADA, 0),
       peso_minimo_liberacao = :PESO_MINIMO_LIBERACAO, rede = coalesce(:REDE, 0),
       preco_anterior = :PRECO_ANTERIOR, preco_custo_anterior = :PRECO_CUSTO_ANTERIOR, usuario = :USUARIO
 WHERE id_liberacao_preco = :OLD_ID_LIBERACAO_PRECO)";

}  // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(QObject *AOwner) : TF_EntryGrid5(AOwner)
{
    SetName(QStringLiteral("F_LiberacaoPreco"));
    SetCaption(U("Liberação de Preço"));

    Q_Empresa = new TQuery(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL.SetText(QStringLiteral(
        "SELECT codigo_empresa, '(' || erp.codigo_empresa_texto(codigo_empresa) || ') ' || razao_social AS razao_social"
        "  FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1 ORDER BY 2"));
    DS_Empresa = new TDataSource(Q_Empresa);
    auto *painel = new TPanel(this, QStringLiteral("pnlEmpresa"));
    auto *lp = new QHBoxLayout(painel);
    lp->addWidget(new TLabel(painel, {}, QStringLiteral("Empresa")));
    DBLookupComboBox1 = new TDBLookupComboBox(painel, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->OnClick = [this](TObject *s) { DBLookupComboBox1CloseUp(s); };
    lp->addWidget(DBLookupComboBox1, 1);
    ClientLayout()->addWidget(painel);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_MainTable);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Data"));
    DBGrid1->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"));
    DBGrid1->AddColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"));
    DBGrid1->AddColumn(QStringLiteral("PRECO_ANTERIOR"), QStringLiteral("Anterior"));
    DBGrid1->AddColumn(QStringLiteral("PRECO_LIBERADO"), QStringLiteral("Liberado"));
    DBGrid1->AddColumn(QStringLiteral("REPRESENTANTE"), QStringLiteral("Representante"));
    ClientLayout()->addWidget(DBGrid1, 1);
    DBGrid1->OnDblClick = [this](TObject *) { B_NovoClick(B_Altera); };
    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    auto *l2 = new QHBoxLayout(Panel2);
    SpeedButton1 = new TSpeedButton(Panel2, QStringLiteral("SpeedButton1"), U("Planilha de Liberação"));
    SpeedButton1->OnClick = Handler(this, &TF_LiberacaoPreco::SpeedButton1Click);
    l2->addWidget(SpeedButton1);
    l2->addStretch(1);
    ClientLayout()->addWidget(Panel2);
    B_Novo->OnClick = [this](TObject *) { B_NovoClick(B_Novo); };
    resize(760, 480);  // room for the whole tool bar and the list's columns

    MainTable->SQL.SetText(QString::fromUtf8(SqlLiberacoes));
    UPD_MainTable->SQL(ukInsert).SetText(QString::fromUtf8(SqlInsere));
    UPD_MainTable->SQL(ukModify).SetText(QString::fromUtf8(SqlAltera));
    UPD_MainTable->SQL(ukDelete).SetText(
        QStringLiteral("DELETE FROM erp_ven.liberacao_preco WHERE id_liberacao_preco = :OLD_ID_LIBERACAO_PRECO"));
    MainTable->OnNewRecord = [this](TDataSet *d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet *d) { MainTableBeforePost(d); };

    Q_Parametros = new TQuery(QStringLiteral("Q_Parametros"));
    Q_Parametros->SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_PermissaoUsuario = new TQuery(QStringLiteral("Q_PermissaoUsuario"));
    Q_PermissaoUsuario->SQL.SetText(QStringLiteral(
        "SELECT coalesce(permite_prec_fora_fx_liberacao, 0) AS permite_prec_fora_fx_liberacao FROM erp_rh.funcionario"
        " WHERE upper(username) = upper(trim(session_user)) LIMIT 1"));
    Q_Execucao = new TQuery(QStringLiteral("Q_Execucao"));

    Q_Empresa->Open();
    AbreParametros();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco()
{
    delete DS_Empresa;
    delete Q_Empresa;
    delete Q_Parametros;
    delete Q_PermissaoUsuario;
    delete Q_Execucao;
}

QVariant TF_LiberacaoPreco::Valor(const QString &sql, const QVariantMap &parametros)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Q_Execucao->ParamByName(it.key())->SetAsVariant(it.value());
    Q_Execucao->Open();
    const QVariant v = Q_Execucao->IsEmpty() ? QVariant() : Q_Execucao->FieldByNumber(1)->Value();
    Q_Execucao->Close();
    return v;
}

qint64 TF_LiberacaoPreco::EmpresaSelecionada() const
{
    const QVariant escolhida = DBLookupComboBox1->KeyValue();
    if (!escolhida.isNull() && escolhida.isValid())
        return escolhida.toLongLong();
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsLargeInt() : 0;
}

void TF_LiberacaoPreco::SelecionaEmpresa(qint64 empresa)
{
    DBLookupComboBox1->SetKeyValue(empresa);
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa, 0);
}

void TF_LiberacaoPreco::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Parametros->Open();
}

void TF_LiberacaoPreco::FormCreate(TObject *Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    if (!m_detalhe)
        m_detalhe = CreateForm<TF_LiberacaoPrecoDetalhe>(this, this);
    F_LiberacaoPrecoDetalhe = m_detalhe;
}

void TF_LiberacaoPreco::FormDestroy(TObject *Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    delete m_detalhe;
    m_detalhe = nullptr;
}

void TF_LiberacaoPreco::B_NovoClick(TObject *Sender)
{
    if (!m_detalhe)
        FormCreate(this);
    if (Sender == B_Novo)
        m_detalhe->NovoRegistro(MainTable);
    else if (Sender == B_Exclui) {
        if (B_Exclui->Enabled() && !MainTable->IsEmpty())
            m_detalhe->ExcluiRegistro(MainTable, true, 0);
    } else if (!MainTable->IsEmpty())
        m_detalhe->AlteraRegistro(MainTable);
}

void TF_LiberacaoPreco::B_AlteraClick(TObject *) { B_NovoClick(B_Altera); }

void TF_LiberacaoPreco::B_ExcluiClick(TObject *) { B_NovoClick(B_Exclui); }

void TF_LiberacaoPreco::SpeedButton1Click(TObject *)
{
    auto *planilha = CreateForm<TF_LiberacaoPrecoProduto>(this);
    F_LiberacaoPrecoProduto = planilha;
    try {
        planilha->ShowModal();
    } catch (...) {
        delete planilha;
        throw;
    }
    delete planilha;
    MainTable->Close();
    B_LocalizaClick(B_Localiza);
}

void TF_LiberacaoPreco::FormShow(TObject *Sender)
{
    TF_EntryGrid5::FormShow(Sender);
    SelecionaEmpresa(EmpresaAtual().toLongLong());
    B_LocalizaClick(B_Localiza);
}

void TF_LiberacaoPreco::B_LocalizaClick(TObject *)
{
    MainTable->Close();
    MainTable->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    MainTable->Open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(TObject *)
{
    B_LocalizaClick(B_Localiza);
    AbreParametros();
}

void TF_LiberacaoPreco::MainTableAfterOpen(TDataSet *DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char *c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        MainTable->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.0000"));
    MainTable->FieldByName("COMISSAO")->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// ---- a new release -----------------------------------------------------------------------------------

void TF_LiberacaoPreco::MainTableAfterInsert(TDataSet *)
{
    TQuery *m = MainTable;
    m->FieldByName("ID_LIBERACAO_PRECO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_VEN.SQ_LIBERACAO_PRECO")));
    m->FieldByName("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    m->FieldByName("DATA_VENCIMENTO")->SetAsVariant(DateTimeToQDate(DataHoraServidor()));
    for (const char *c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        m->FieldByName(QString::fromLatin1(c))->SetAsInteger(0);
    m->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    if (RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C"))
        return;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QString::fromUtf8(SqlLiberacoes).replace(
        QStringLiteral(" WHERE l.codigo_empresa = :CODIGO_EMPRESA"),
        QStringLiteral(" WHERE l.codigo_empresa = :CODIGO_EMPRESA AND coalesce(t.cancelado, 0) <> 1")));
    Q_Execucao->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Execucao->Open();
    if (!Q_Execucao->IsEmpty())
        for (const char *c : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                              "CODIGO_ENTIDADE_REPRESENTANTE", "REPRESENTANTE", "CODIGO_ENTIDADE_CLIENTE", "CLIENTE",
                              "NUMERO_TABELA", "TABELA_PRECO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
            m->FieldByName(QString::fromLatin1(c))->SetAsVariant(Q_Execucao->FieldByName(QString::fromLatin1(c))->Value());
    Q_Execucao->Close();
}

// ---- the save rules ----------------------------------------------------------------------------------

TF_LiberacaoPreco::Alcada TF_LiberacaoPreco::VerificaFaixaUsuario(double anterior, double liberado)
{
    QString mensagem;
    const Alcada alcada = AvaliaFaixaUsuario(anterior, liberado, mensagem);
    if (alcada == Alcada::Recusada) {
        MessageDlg(mensagem, mtWarning, {mbOK});
        Abort();
    }
    return alcada;
}

TF_LiberacaoPreco::Alcada TF_LiberacaoPreco::AvaliaFaixaUsuario(double anterior, double liberado, QString &mensagem)
{
    const double percentual = anterior != 0 ? Arredonda((anterior - liberado) / anterior * 100, 2) : 0;
    const double valor = Arredonda(anterior - liberado, 2);
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT f.percentual_minimo, f.percentual_maximo, f.tipo_faixa"
        "  FROM erp_ven.faixa_liberacao_preco f"
        "  JOIN erp_ven.faixa_liberacao_preco_user u ON u.id_faixa_liberacao_preco = f.id_faixa_liberacao_preco"
        " WHERE upper(trim(u.usuario)) = upper(trim(session_user))"
        " ORDER BY f.percentual_minimo"));
    Q_Execucao->Open();
    struct Faixa {
        double minimo, maximo;
        bool valor;
    };
    QList<Faixa> faixas;
    for (Q_Execucao->First(); !Q_Execucao->Eof(); Q_Execucao->Next())
        faixas << Faixa{Q_Execucao->FieldByName("PERCENTUAL_MINIMO")->AsFloat(), Q_Execucao->FieldByName("PERCENTUAL_MAXIMO")->AsFloat(),
                        Q_Execucao->FieldByName("TIPO_FAIXA")->AsString() == QLatin1String("V")};
    Q_Execucao->Close();
    auto permissao = [this] {
        Q_PermissaoUsuario->Close();
        Q_PermissaoUsuario->Open();
        return !Q_PermissaoUsuario->IsEmpty() && Q_PermissaoUsuario->FieldByName("PERMITE_PREC_FORA_FX_LIBERACAO")->AsInteger() != 0;
    };
    if (faixas.isEmpty()) {
        if (permissao())
            return Alcada::ForaComPermissao;
        mensagem = U("Usuário não tem permissão para liberação de preço.");
        return Alcada::Recusada;
    }
    for (int n = 0; n < faixas.size(); ++n) {
        const Faixa &f = faixas[n];
        const double medida = f.valor ? valor : percentual;
        if (f.minimo <= medida && medida <= f.maximo)
            return Alcada::DentroDaFaixa;
        if (n == faixas.size() - 1) {
            if (permissao())
                return Alcada::ForaComPermissao;
            mensagem = U("Usuário não tem permissão de liberação de preço de ")
                       + (f.valor ? FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)
                                  : QString::number(percentual).replace('.', ',') + QStringLiteral("%"));
            return Alcada::Recusada;
        }
    }
    return Alcada::DentroDaFaixa;
}

bool TF_LiberacaoPreco::PrecoTabelaProduto(qint64 tabela, qint64 produto, const QVariant &condicao, double unidade,
                                           double &preco, double &custo, QVariant *vendaLiberada)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT y.preco_faixa"
        "       + CASE WHEN y.acrescimo = 0 THEN 0 ELSE round(y.preco_faixa * y.acrescimo / 100, y.precisao) END"
        "       - CASE WHEN y.limite_desconto = 0 THEN 0 ELSE round(y.preco_faixa * y.limite_desconto / 100, y.precisao) END"
        "         AS preco, y.preco_custo, y.venda_liberada"
        "  FROM (SELECT CASE WHEN coalesce(v.variacao_unidade_vendida, 0) = 1"
        "                    THEN CASE WHEN coalesce(v.permite_desconto, 0) = 1 THEN v.preco - v.preco * v.desconto / 100"
        "                              ELSE v.preco END"
        "                    ELSE coalesce(v.preco, 0) END AS preco_faixa,"
        "               coalesce(v.preco_custo, 0) AS preco_custo, v.venda_liberada,"
        "               coalesce(tc.acrescimo, 0) AS acrescimo, coalesce(tc.precisao, 0) AS precisao,"
        "               coalesce(tc.limite_desconto, 0) AS limite_desconto, :UNIDADE::numeric AS unidade"
        "          FROM erp_ven.v_tabela_preco_variacao v"
        "          LEFT JOIN erp_ven.tabela_preco_condicao tc ON tc.sequencial_tabela_preco = v.sequencial_tabela_preco"
        "                                                   AND tc.sequencial_condicao_pagamento = :CONDICAO"
        "         WHERE v.sequencial_tabela_preco = :TABELA AND v.sequencial_produto = :PRODUTO) y"));
    Q_Execucao->ParamByName("UNIDADE")->SetAsFloat(unidade);
    Q_Execucao->ParamByName("CONDICAO")->SetAsVariant(condicao);
    Q_Execucao->ParamByName("TABELA")->SetAsLargeInt(tabela);
    Q_Execucao->ParamByName("PRODUTO")->SetAsLargeInt(produto);
    Q_Execucao->Open();
    const bool achou = !Q_Execucao->IsEmpty();
    if (achou) {
        preco = Q_Execucao->FieldByName("PRECO")->AsFloat();
        custo = Q_Execucao->FieldByName("PRECO_CUSTO")->AsFloat();
        if (vendaLiberada)
            *vendaLiberada = Q_Execucao->FieldByName("VENDA_LIBERADA")->Value();
    }
    Q_Execucao->Close();
    return achou;
}

const char *const kCondicaoServeTabela =
    "((t.tipo_preco = 'CA' AND EXISTS (SELECT 1 FROM erp_ven.tabela_preco_condicao tc"
    "   WHERE tc.sequencial_tabela_preco = t.sequencial_tabela_preco"
    "     AND tc.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento))"
    " OR (t.tipo_preco = 'CO' AND EXISTS (SELECT 1 FROM erp_ven.item_preco ip"
    "   WHERE ip.sequencial_tabela_preco = t.sequencial_tabela_preco"
    "     AND ip.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento))"
    " OR t.tipo_preco = 'UN')";

bool TF_LiberacaoPreco::CondicaoValida(qint64 cliente, const QVariant &condicao, qint64 tabela)
{
    return !Valor(QStringLiteral(
                      "SELECT 1 FROM erp_ven.condicao_pagamento cp"
                      "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
                      "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                      "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = :TABELA"
                      " WHERE cp.sequencial_condicao_pagamento = :CONDICAO AND c.codigo_cliente = :CLIENTE"
                      "   AND ") + QLatin1String(kCondicaoServeTabela),
                  {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("CONDICAO"), condicao}, {QStringLiteral("CLIENTE"), cliente}})
                .isNull();
}

void TF_LiberacaoPreco::MainTableBeforePost(TDataSet *)
{
    TQuery *m = MainTable;
    auto f = [m](const char *nome) { return m->FieldByName(QString::fromLatin1(nome)); };
    auto recusa = [](const QString &mensagem, TMsgDlgType tipo) {
        MessageDlg(mensagem, tipo, {mbOK});
        Abort();
    };
    auto entidadeAtiva = [](TField *codigo) {
        if (codigo->IsNull() || codigo->AsLargeInt() == 0)
            return true;
        const QVariant id = RetornaCampo(QStringLiteral("erp_ven.entidade"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_entidade"), codigo->AsLargeInt());
        return EntidadeAtiva(id.toLongLong()) == 1;
    };
    if (!entidadeAtiva(f("CODIGO_ENTIDADE_CLIENTE")))
        recusa(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError);
    if (!entidadeAtiva(f("CODIGO_ENTIDADE_REPRESENTANTE")))
        recusa(U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError);
    if (f("SEQUENCIAL_PRODUTO")->IsNull())
        recusa(U("Não foi informado o produto. Por favor, verifique!"), mtError);
    if (f("PRECO_LIBERADO")->IsNull())
        recusa(U("Não foi informado o Preço Liberado. Por favor, verifique!"), mtError);
    f("LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(0);

    // The table of the company chosen on screen.
    const bool descentralizada = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                 && Q_Parametros->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger() == 1;
    QString sqlTabela = QStringLiteral("SELECT sequencial_tabela_preco FROM erp_ven.tabela_preco WHERE numero_tabela::text = :NUMERO");
    QVariantMap par{{QStringLiteral("NUMERO"), f("NUMERO_TABELA")->AsString()}};
    if (descentralizada) {
        sqlTabela += QStringLiteral(" AND codigo_empresa = :EMPRESA");
        par.insert(QStringLiteral("EMPRESA"), f("CODIGO_EMPRESA")->AsLargeInt());
    }
    if (Valor(sqlTabela, par).isNull())
        recusa(U("Tabela de Preço não existente ou não permitida para a empresa selecionada! "), mtError);

    // The previous price is read again from the table before the discount is judged.
    const bool novo = m->State() == dsInsert;
    if (novo || f("SEQUENCIAL_PRODUTO")->Value() != f("SEQUENCIAL_PRODUTO")->OldValue()
        || f("SEQUENCIAL_TABELA_PRECO")->Value() != f("SEQUENCIAL_TABELA_PRECO")->OldValue()) {
        double preco = 0, custo = 0;
        const double unidade = f("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1 ? f("PESO_MINIMO_LIBERACAO")->AsFloat() : 0;
        if (PrecoTabelaProduto(f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt(), f("SEQUENCIAL_PRODUTO")->AsLargeInt(),
                               f("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value(), unidade, preco, custo)) {
            f("PRECO_ANTERIOR")->SetAsFloat(preco);
            f("PRECO_CUSTO_ANTERIOR")->SetAsFloat(custo);
        }
    }

    // The user's bands, or his permission to release outside them.
    f("USUARIO")->SetAsString(UsuarioAtual());
    if (f("PRECO_ANTERIOR")->AsFloat() > f("PRECO_LIBERADO")->AsFloat()
        && VerificaFaixaUsuario(f("PRECO_ANTERIOR")->AsFloat(), f("PRECO_LIBERADO")->AsFloat()) == Alcada::ForaComPermissao)
        f("LIBERADO_PRECO_FORA_ALCADA")->SetAsInteger(1);

    // Payment condition of the table.
    const QVariant tipoPreco = RetornaCampo(QStringLiteral("erp_ven.tabela_preco"), QStringLiteral("tipo_preco"),
                                            QStringLiteral("sequencial_tabela_preco"), f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt());
    if (tipoPreco.toString() == QLatin1String("UN"))
        f("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    else if (!CondicaoValida(f("CODIGO_CLIENTE")->AsLargeInt(), f("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value(),
                             f("SEQUENCIAL_TABELA_PRECO")->AsLargeInt()))
        recusa(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning);

    if (f("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1 && !(f("PESO_MINIMO_LIBERACAO")->AsFloat() > 0))
        recusa(U("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."), mtError);
}

void TF_LiberacaoPreco::GravaLiberacao()
{
    TTransactionScope transacao(MainTable->Database());
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit)
        MainTable->Post();
    MainTable->ApplyUpdates();
    transacao.Commit();
    MainTable->CommitUpdates();
}
