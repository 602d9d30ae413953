// The order header's client and agent fields: their exit checks, the client's data and the
// defaults the client's registrations leave (region, collection species), the address checks.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "Controls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Sessao.h"
#include "U_SolicitaLimiteCredito.h"

#include <QBoxLayout>

#include <cmath>
#include <memory>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A query of the header's checks, opened with its parameters bound by name.
std::unique_ptr<TQuery> Abre(const QString &nome, const QString &sql, const QVariantMap &parametros)
{
    auto q = std::make_unique<TQuery>(nome);
    q->SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key(), Qt::CaseInsensitive))
            q->ParamByName(it.key())->SetAsVariant(it.value());
    q->Open();
    return q;
}

void Foca(TControlBase *c)
{
    try {
        if (c && c->CanFocus())
            c->SetFocus();
    } catch (...) {
    }
}

bool Nulo(TField *f) { return f->IsNull() || f->AsString().trimmed().isEmpty(); }

int Parametro(const char *coluna)
{
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    return par->Active() && !par->IsEmpty() ? par->FieldByName(QString::fromLatin1(coluna))->AsInteger() : 0;
}

}  // namespace

QString TF_DigitacaoPedidoDetalhe::vFiltro_digitacao_pedido() const
{
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    return par->Active() && !par->IsEmpty() ? par->FieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->AsString()
                                            : QString();
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(TObject *)
{
    vcodClienteAntigo = M()->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->AsFloat();
}

// Client code, name and UF from the client's entity; then its sales region (a client without
// one cannot take orders).
void TF_DigitacaoPedidoDetalhe::PreencheClienteSelecionado()
{
    TQuery *m = M();
    if (Nulo(m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))) || !RegistroAlterado(m) || sair)
        return;
    AbreCliente();
    m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    m->FieldByName(QStringLiteral("NOME_CLIENTE"))->SetAsVariant(Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
    vUf_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();

    const QVariant regiao = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("sequencial_regiao_venda"),
                                         QStringLiteral("codigo_cliente"),
                                         m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
    if (regiao.isNull()) {
        MessageDlg(U(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                     "informe uma região \r na tela de seleção de pedidos."),
                   mtInformation, {mbOK});
        Abort();
    }
    m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsVariant(regiao);
    if (TField *f = m->FindField(QStringLiteral("REGIAO_VENDA")))
        f->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.regiao_venda"), QStringLiteral("nome"),
                                     QStringLiteral("sequencial_regiao_venda"), regiao));

    // The client's active agents that serve its region, a region some user works with; with
    // exactly one, it becomes the order's agent.
    auto agentes = Abre(QStringLiteral("Q_AgentesCliente"), QStringLiteral(
        "SELECT v.*, count(*) OVER (PARTITION BY v.codigo_entidade) AS qtde_agente"
        "  FROM (SELECT DISTINCT e.codigo_entidade, er.codigo_entidade AS entidade_representante"
        "          FROM erp_ven.entidade e JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade"
        "          JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente"
        "          JOIN erp_fin.representante r ON r.codigo_representante = cr.codigo_representante"
        "          JOIN erp_ven.entidade er ON er.id_entidade = r.id_entidade"
        "          JOIN erp_fin.regiao_representante rr ON rr.codigo_entidade = er.codigo_entidade"
        "          JOIN erp_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rr.sequencial_regiao_venda"
        "          JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = ru.sequencial_regiao_venda"
        "         WHERE rv.sequencial_regiao_venda = :REGIAO AND e.codigo_entidade = :CLIENTE"
        "           AND cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL) v"
        " ORDER BY v.entidade_representante"),
        {{QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->AsLargeInt()},
         {QStringLiteral("REGIAO"), regiao.toLongLong()}});
    if (agentes->IsEmpty()) {
        MessageDlg(U("Não existe Representante relacionado com este cliente!"), mtWarning, {mbOK});
        Foca(DBEdit4);
        Abort();
    }
    if (agentes->FieldByName(QStringLiteral("QTDE_AGENTE"))->AsInteger() == 1) {
        m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
            ->SetAsVariant(agentes->FieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->Value());
        DBEdit1Exit(nullptr);
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(TObject *)
{
    TQuery *m = M();
    TField *cliente = m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (Nulo(cliente)) {
        if (EmEdicaoPedido()) {
            m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Clear();
            m->FieldByName(QStringLiteral("NOME_CLIENTE"))->Clear();
        }
        vUf_Cliente.clear();
        return;
    }
    TField *agente = m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    if (agente->IsNull() && RegistroAlterado(m))
        PreencheClienteSelecionado();
    vcodClienteNovo = cliente->AsFloat();

    const bool modoRegiao = vFiltro_digitacao_pedido() == "R";
    // Sales regions: the order's region holds while the client is the one the order had.
    const bool mantemRegiao = modoRegiao && m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt() != 0
                              && vcodClienteAntigo == vcodClienteNovo;
    if (!agente->IsNull() && RegistroAlterado(m)) {
        // The client must be one of the agent's (an active link); by sales regions, also of the
        // order's region or of one of the agent's regions.
        QString regiao;
        QVariantMap p{{QStringLiteral("CLIENTE"), cliente->AsLargeInt()},
                      {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()}};
        if (mantemRegiao) {
            regiao = QStringLiteral(" AND c.sequencial_regiao_venda = :REGIAO");
            p.insert(QStringLiteral("REGIAO"), m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt());
        } else if (modoRegiao) {
            regiao = QStringLiteral(" AND c.sequencial_regiao_venda IN (SELECT rr.sequencial_regiao_venda"
                                    " FROM erp_fin.regiao_representante rr WHERE rr.codigo_entidade = :AGENTE)");
            p.insert(QStringLiteral("AGENTE"), agente->AsLargeInt());
        }
        auto vinculo = Abre(QStringLiteral("Q_ClienteRepresentante"), QStringLiteral(
            "SELECT 1 FROM erp_fin.cliente_representante cr"
            "  JOIN erp_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
            "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
            " WHERE e.codigo_entidade = :CLIENTE AND cr.codigo_representante = :REPRESENTANTE"
            "   AND cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL") + regiao, p);
        if (vinculo->IsEmpty()) {
            if (modoRegiao) {
                MessageDlg(U("Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!"),
                           mtWarning, {mbOK});
                cliente->Clear();
            } else {
                MessageDlg(U("Este Cliente não é deste Representante!"), mtWarning, {mbOK});
            }
            Foca(DBEdit4);
            Abort();
        }

        if (!sair) {
            // The species is the client's: chosen again for another client. Leaving the field with
            // the same client keeps the species already on the order.
            const bool outroCliente = vcodClienteAntigo != vcodClienteNovo;
            if (outroCliente)
                m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Clear();
            AbreCliente();
            m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsVariant(Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
            m->FieldByName(QStringLiteral("NOME_CLIENTE"))->SetAsVariant(Q_Cliente->FieldByName(QStringLiteral("NOME"))->Value());
            vUf_Cliente = Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
            Tab_Exp->SetTabVisible(vUf_Cliente == "EX");
            if (!Q_Cliente->IsEmpty()) {
                ExibeCreditoRede();
                lblLimitePedido->SetCaption(Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == "D"
                                                ? QStringLiteral("Limite p/ Dia")
                                                : QStringLiteral("Limite p/ Pedido"));
            }
            vExigeInfPedidoCompraXML = Q_Cliente->IsEmpty() ? 0 : Q_Cliente->FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->AsInteger();
            Cliente_OK = true;

            // Region: kept while the client is the one the order had.
            const qint64 regiaoPedido = m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt();
            if (!mantemRegiao && (modoRegiao || regiaoPedido == 0 || vcodClienteAntigo != vcodClienteNovo)) {
                const QVariant regiao = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("sequencial_regiao_venda"),
                                                     QStringLiteral("codigo_cliente"),
                                                     m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
                if (regiao.isNull()) {
                    MessageDlg(U(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                                 "cliente ou informe uma região \r na tela de seleção de pedidos."),
                               mtInformation, {mbOK});
                    Abort();
                }
                m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->SetAsVariant(regiao);
                if (TField *f = m->FindField(QStringLiteral("REGIAO_VENDA")))
                    f->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.regiao_venda"), QStringLiteral("nome"),
                                                 QStringLiteral("sequencial_regiao_venda"), regiao));
            }

            // Default price table: the client's (its default first), else the agent's only one. A
            // client with commercial sections takes it from the section instead.
            const bool temSecao = !Q_Cliente->IsEmpty() && Q_Cliente->FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
            if (!temSecao)
                Secao_OK = true;
            if (!temSecao && (outroCliente || m->FieldByName(QStringLiteral("NUMERO_TABELA"))->IsNull())) {
                const bool descentralizada = Parametro("TABELA_PRECO_DESCENTRALIZADA") == 1;
                const QString empresa = descentralizada ? QStringLiteral(" AND t.codigo_empresa = :EMPRESA") : QString();
                const QVariantMap p{{QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()},
                                    {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()},
                                    {QStringLiteral("EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()}};
                const auto aplica = [&](TQuery *t) {
                    m->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsVariant(t->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
                    m->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetAsVariant(t->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
                    m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->SetAsVariant(t->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                    m->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->SetAsVariant(t->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->Value());
                    m->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->SetAsInteger(t->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger());
                    const QString tipo = t->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
                    const int variacao = t->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
                    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
                    F_DigitacaoPedido->vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
                    TabelaPreco_OK = true;
                };
                auto doCliente = Abre(QStringLiteral("Q_TabelaPrecoCliente"), QStringLiteral(
                    "SELECT t.sequencial_tabela_preco, t.numero_tabela, t.descricao, t.tipo_qtde_negociada, t.variacao_unidade_vendida,"
                    "       count(*) OVER () AS qtde_tabela"
                    "  FROM erp_fin.cliente_tabela_preco c JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = c.sequencial_tabela_preco"
                    " WHERE c.codigo_cliente = :CLIENTE AND t.ativa = 1") + empresa
                    + QStringLiteral(" ORDER BY coalesce(c.padrao, 0) DESC, t.numero_tabela"), p);
                if (!doCliente->IsEmpty()) {
                    aplica(doCliente.get());
                    DBEdit5->SetEnabled(doCliente->FieldByName(QStringLiteral("QTDE_TABELA"))->AsInteger() >= 2);
                } else {
                    DBEdit5->SetEnabled(true);
                    auto doAgente = Abre(QStringLiteral("Q_TabelaPrecoAgente"), QStringLiteral(
                        "SELECT t.sequencial_tabela_preco, t.numero_tabela, t.descricao, t.tipo_qtde_negociada, t.variacao_unidade_vendida,"
                        "       count(*) OVER () AS qtde_tabela"
                        "  FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante tp"
                        "    ON tp.sequencial_tabela_preco = t.sequencial_tabela_preco"
                        " WHERE tp.codigo_representante = :REPRESENTANTE AND t.ativa = 1") + empresa, p);
                    if (!doAgente->IsEmpty() && doAgente->FieldByName(QStringLiteral("QTDE_TABELA"))->AsInteger() == 1) {
                        aplica(doAgente.get());
                        DBEdit5->SetEnabled(false);
                    }
                }
            }
            if (outroCliente || m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull())
                buscaEspecieCobrancaCliente();
            // Another client: its freight modalities, and its main address (a place of the former
            // client cannot stay) until one of its places is chosen.
            if (outroCliente) {
                AtualizaModalidadeFrete();
                if (!m->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->IsNull())
                    m->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Clear();
            }
            MostraLocalEntrega();

            // Address registrations of the client's entity and of the client: invoices need a CEP,
            // its town and the town's IBGE code. The entity is the client's own (by its id), which
            // holds also where a client's code differs from its entity's.
            if (!m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->IsNull()) {
                const QVariantMap codigo{{QStringLiteral("CODIGO_CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}};
                auto ent = Abre(QStringLiteral("Q_EnderecoEntidade"), QStringLiteral(
                    "SELECT e.codigo_entidade, e.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge"
                    "  FROM erp_ven.entidade e JOIN erp_fin.cliente cl ON e.id_entidade = cl.id_entidade"
                    "  LEFT JOIN erp_fin.cep ce ON ce.cep = e.cep"
                    "  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade"
                    " WHERE cl.codigo_cliente = :CODIGO_CLIENTE"), codigo);
                const auto confere = [](TQuery *q, const QString &semCep, const QString &semCidade) {
                    if (q->IsEmpty())
                        return;
                    q->Last();
                    const QString cep = q->FieldByName(QStringLiteral("CEP"))->AsString();
                    QString texto;
                    if (q->FieldByName(QStringLiteral("CEP"))->IsNull())
                        texto = semCep;
                    else if (q->FieldByName(QStringLiteral("ID_CIDADE"))->IsNull())
                        texto = semCidade + cep;
                    else if (q->FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->IsNull())
                        texto = U("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ")
                                + q->FieldByName(QStringLiteral("ID_CIDADE"))->AsString() + QStringLiteral(" - ")
                                + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
                    if (!texto.isEmpty()) {
                        MessageDlg(texto, mtWarning, {mbOK});
                        Abort();
                    }
                };
                confere(ent.get(), U("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"),
                        U("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: "));
                auto cli = Abre(QStringLiteral("Q_EnderecoCliente"), QStringLiteral(
                    "SELECT cl.codigo_cliente, cl.razao_social, ce.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge"
                    "  FROM erp_fin.cliente cl LEFT JOIN erp_fin.cep ce ON ce.cep = cl.cep"
                    "  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade"
                    " WHERE cl.codigo_cliente = :CODIGO_CLIENTE"), codigo);
                confere(cli.get(), U("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"),
                        U("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!\rCEP: "));
            }
            pnlSituacaoPagamento->SetVisible(m->FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->AsString() == "CT");
            // A new order: on to its first item when the header is complete, else to the box
            // before the first field still missing.
            if (m->State() == dsInsert && Agente_OK) {
                const std::pair<bool, TControlBase *> passos[] = {
                    {Cliente_OK, DBEdit1}, {Secao_OK, DBEdit4}, {Categoria_OK, DBEdit9},
                    {TabelaPreco_OK, DBEdit3}, {CondicaoPagamento_OK, DBEdit5}, {EspeciePagamento_OK, DBEdit6},
                    {NotaDevolucao_Ok, DBEdit11}, {DataEntrega_OK, DBNotaDevolucao},
                    {QuantidadePrevista_OK, edtQuantidadePrevista}};
                TControlBase *destino = nullptr;
                for (const auto &[ok, controle] : passos)
                    if (!ok) {
                        destino = controle;
                        break;
                    }
                if (!destino) {
                    B_AdicionaClick(B_Adiciona);
                    if (Origem() == "BO") {
                        gbAdicionaItensBO->SetVisible(true);
                        B_AdicionaItens->SetEnabled(m->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString() != "Faturado");
                        b_Composicao->SetEnabled(B_AdicionaItens->isEnabled());
                    }
                } else {
                    Foca(destino);
                }
            }
        }
    }
    AtualizaBotaoFecharPedido();
    Visualiza_Descontos();
    if (vcodClienteAntigo != vcodClienteNovo)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    if (Cliente_OK) {
        const QVariant id = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_cliente"),
                                         m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
        if (EntidadeAtiva(id.toLongLong()) != 1) {
            MessageDlg(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                       mtError, {mbOK});
            Abort();
        }
    }
}

void TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaCliente()
{
    TQuery *m = M();
    if (!(m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->IsNull() || RegistroAlterado(m)) || sair)
        return;
    const auto aplica = [m](TQuery *q) {
        m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsVariant(q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value());
        m->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->SetAsVariant(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        m->FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->SetAsVariant(q->FieldByName(QStringLiteral("TIPO"))->Value());
        if (TField *f = m->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA")))
            f->SetAsString(q->FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsInteger() == 1
                               ? FormatFloat(QStringLiteral(",0.00"), q->FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->AsFloat())
                               : U("Não há"));
    };
    especie_pagamento_cliente_padrao = 0;
    auto q = Abre(QStringLiteral("Q_EspecieCliente"), QStringLiteral(
        "SELECT (SELECT count(DISTINCT ec2.id_especie_cobranca) FROM erp_fin.especie_cobranca_cliente ec2"
        "         WHERE ec2.codigo_cliente = :CLIENTE"
        "           AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(ec2.id_especie_cobranca,"
        "                                                                         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)"
        "       AS especie_cobranca, e.id_especie_cobranca, e.descricao,"
        "       ec.padrao, e.tipo, e.valida_minimo_parcelas, e.valor_minimo_parcela,"
        "       sum(coalesce(ec.padrao, 0)) OVER () AS total_padrao"
        "  FROM erp_fin.especie_cobranca e JOIN erp_fin.especie_cobranca_cliente ec ON ec.id_especie_cobranca = e.id_especie_cobranca"
        " WHERE erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(e.id_especie_cobranca, :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"
        "   AND ec.codigo_cliente = :CLIENTE"
        " ORDER BY coalesce(ec.padrao, 0) DESC"),
        {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsLargeInt()},
         {QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}});
    especie_pagamento_cliente = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("ESPECIE_COBRANCA"))->AsInteger();
    especie_pagamento_cliente_padrao = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("TOTAL_PADRAO"))->AsInteger();
    if (especie_pagamento_cliente == 1) {
        aplica(q.get());
    } else if (especie_pagamento_cliente_padrao == 1) {
        aplica(q.get());
    }
    // No species of the client, or several and none default: the agent's, when it has one.
    if ((especie_pagamento_cliente == 0 || especie_pagamento_cliente > 1) && especie_pagamento_cliente_padrao == 0) {
        auto r = Abre(QStringLiteral("Q_EspecieRepresentante"), QStringLiteral(
            "SELECT e.id_especie_cobranca, e.descricao, e.tipo, e.valida_minimo_parcelas, e.valor_minimo_parcela,"
            "       count(*) OVER () AS qtde"
            "  FROM erp_fin.especie_cobranca e JOIN erp_fin.especie_cobranca_repres ecr ON ecr.id_especie_cobranca = e.id_especie_cobranca"
            " WHERE ecr.codigo_representante = :REPRESENTANTE"),
            {{QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()}});
        if (!r->IsEmpty() && r->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 1)
            aplica(r.get());
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(TObject *)
{
    TQuery *m = M();
    TField *agente = m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    const bool informado = !agente->IsNull() && agente->AsLargeInt() != 0;
    const QString equipe = m->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->AsString().trimmed();
    const bool comEquipe = !equipe.isEmpty() && equipe != "0";
    if (vFiltro_digitacao_pedido() == "R" && informado && RegistroAlterado(m) && !sair) {
        // The agent must serve a sales region the user works with (every region for a user who
        // sees them all), the order's region when it has one.
        const bool todas = VisualizaTodasRegioes();
        const qint64 regiao = m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt();
        QVariantMap p{{QStringLiteral("AGENTE"), agente->AsLargeInt()}};
        if (regiao != 0)
            p.insert(QStringLiteral("REGIAO"), regiao);
        auto q = Abre(QStringLiteral("Q_RepresentanteRegiao"), QStringLiteral(
            "SELECT r.codigo_representante FROM erp_fin.representante r"
            "  JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade"
            "  JOIN erp_fin.regiao_representante rr ON rr.codigo_entidade = e.codigo_entidade"
            "  JOIN erp_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rr.sequencial_regiao_venda"
            " WHERE e.codigo_entidade = :AGENTE")
            + (todas ? QString() : QStringLiteral(" AND ru.usuario = upper(session_user)"))
            + (regiao != 0 ? QStringLiteral(" AND ru.sequencial_regiao_venda = :REGIAO") : QString()), p);
        if (q->IsEmpty()) {
            if (regiao == 0) {
                MessageDlg(U("Este representante não está relacionado com pelo menos uma região de venda ou \rnão há "
                             "permissões nas regiões de venda para o usuário ! "),
                           mtWarning, {mbOK});
                Abort();
            }
            MessageDlg(todas ? U("Este representante não está relacionado com a região de venda ou \rnão há permissões na "
                                 "região de venda para o usuário ! ")
                             : U("Este representante não está relacionado com pelo a região de venda ou \rnão há permissões "
                                 "nas região de venda para o usuário ! "),
                       mtWarning, {mbOK});
            Foca(DBEdit1);
            Abort();
        }
    }
    if (vFiltro_digitacao_pedido() == "E" && informado && RegistroAlterado(m) && !sair) {
        QVariantMap p{{QStringLiteral("AGENTE"), agente->AsLargeInt()}, {QStringLiteral("USUARIO"), UsuarioAtual()}};
        if (comEquipe)
            p.insert(QStringLiteral("EQUIPE"), equipe.toLongLong());
        auto q = Abre(QStringLiteral("Q_RepresentanteEquipe"), QStringLiteral(
            "SELECT r.codigo_representante FROM erp_ven.entidade e"
            "  JOIN erp_fin.representante r ON r.id_entidade = e.id_entidade"
            "  JOIN erp_ven.equipe_venda_membro mb ON mb.codigo_representante = r.codigo_representante"
            "  JOIN erp_ven.equipe_venda eqp ON eqp.codigo_equipe_venda = mb.codigo_equipe_venda"
            "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = eqp.codigo_equipe_venda"
            " WHERE e.codigo_entidade = :AGENTE AND upper(u.username) = :USUARIO")
            + (comEquipe ? QStringLiteral(" AND eqp.codigo_equipe_venda = :EQUIPE") : QString()), p);
        if (q->IsEmpty()) {
            MessageDlg(U("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                       mtWarning, {mbOK});
            if (!vRepresentanteDigitando)
                Foca(DBEdit1);
            Abort();
        }
    }

    QVariant idEntidade;
    if (informado) {
        idEntidade = RetornaCampo(QStringLiteral("erp_ven.entidade"), QStringLiteral("id_entidade"),
                                  QStringLiteral("codigo_entidade"), agente->AsLargeInt());
        const QVariant codigo = idEntidade.isNull()
                                    ? QVariant()
                                    : RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("codigo_representante"),
                                                   QStringLiteral("id_entidade"), idEntidade.toLongLong());
        m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsVariant(codigo);
        m->FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            ->SetAsVariant(idEntidade.isNull() ? QVariant()
                                               : RetornaCampo(QStringLiteral("erp_ven.entidade"), QStringLiteral("fantasia"),
                                                              QStringLiteral("id_entidade"), idEntidade.toLongLong()));
        m->FieldByName(QStringLiteral("FORMA_PEDIDO"))
            ->SetAsVariant(codigo.isNull() ? QVariant()
                                           : RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("venda_padrao"),
                                                          QStringLiteral("codigo_representante"), codigo.toLongLong()));
        // The sales team: the agent's one team among the user's.
        if (vFiltro_digitacao_pedido() == "E" && equipe.isEmpty() && !codigo.isNull()) {
            auto t = Abre(QStringLiteral("Q_EquipeVendaRepresentante"), QStringLiteral(
                "SELECT min(mb.codigo_equipe_venda) AS equipe, count(DISTINCT mb.codigo_equipe_venda) AS qtde"
                "  FROM erp_ven.equipe_venda_membro mb"
                "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = mb.codigo_equipe_venda"
                " WHERE mb.codigo_representante = :REPRESENTANTE AND upper(u.username) = :USUARIO"),
                {{QStringLiteral("REPRESENTANTE"), codigo.toLongLong()}, {QStringLiteral("USUARIO"), UsuarioAtual()}});
            if (t->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 1)
                m->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->SetAsVariant(t->FieldByName(QStringLiteral("EQUIPE"))->Value());
        }
    } else {
        m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Clear();
        m->FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))->Clear();
        m->FieldByName(QStringLiteral("FORMA_PEDIDO"))->Clear();
    }

    Visualiza_Descontos();
    Agente_OK = informado && !idEntidade.isNull();
    if (Agente_OK && EntidadeAtiva(idEntidade.toLongLong()) != 1) {
        MessageDlg(U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   mtError, {mbOK});
        Abort();
    }
}

QString TF_DigitacaoPedidoDetalhe::CondicaoServeTabela()
{
    return QStringLiteral(
        "(EXISTS (SELECT 1 FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_condicao tc"
        "           ON tc.sequencial_tabela_preco = t.sequencial_tabela_preco"
        "          WHERE t.numero_tabela::text = :NUMERO_TABELA AND t.tipo_preco = 'CA'"
        "            AND tc.sequencial_condicao_pagamento = :CONDICAO)"
        " OR EXISTS (SELECT 1 FROM erp_ven.tabela_preco t JOIN erp_ven.item_preco ip"
        "           ON ip.sequencial_tabela_preco = t.sequencial_tabela_preco"
        "          WHERE t.numero_tabela::text = :NUMERO_TABELA AND t.tipo_preco = 'CO'"
        "            AND ip.sequencial_condicao_pagamento = :CONDICAO)"
        " OR EXISTS (SELECT 1 FROM erp_ven.tabela_preco t"
        "          WHERE t.numero_tabela::text = :NUMERO_TABELA AND t.tipo_preco = 'UN'))");
}


void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(TObject *)
{
    TQuery *m = M();
    TField *numero = m->FieldByName(QStringLiteral("NUMERO_TABELA"));
    if (Nulo(numero)) {
        if (EmEdicaoPedido())
            m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->Clear();
        return;
    }
    if (numero->AsString().trimmed() == "0" || !RegistroAlterado(m))
        return;
    const QString texto = numero->AsString().trimmed();
    const bool descentralizada = Parametro("TABELA_PRECO_DESCENTRALIZADA") == 1;
    const qint64 empresa = m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();

    auto ocorrencia = Abre(QStringLiteral("Q_OcorrenciaTabelaPreco"), QStringLiteral(
        "SELECT o.situacao FROM erp_ven.ocorrencia_tabela_preco o JOIN erp_ven.tabela_preco t"
        "    ON t.sequencial_tabela_preco = o.sequencial_tabela_preco"
        " WHERE t.numero_tabela::text = :NUMERO_TABELA ORDER BY o.data DESC LIMIT 1"),
        {{QStringLiteral("NUMERO_TABELA"), texto}});
    if (!ocorrencia->IsEmpty() && ocorrencia->FieldByName(QStringLiteral("SITUACAO"))->AsString() == "B") {
        MessageDlg(U("Não é possível realizar esta operação com uma Tabela Bloqueada!"), mtWarning, {mbOK});
        Foca(DBEdit5);
        Abort();
    }

    // The client's own tables, or the agent's when the client has none.
    const QString empresaCond = descentralizada ? QStringLiteral(" AND t.codigo_empresa = :CODIGO_EMPRESA") : QString();
    QVariantMap p{{QStringLiteral("NUMERO_TABELA"), texto},
                  {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()},
                  {QStringLiteral("CODIGO_CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}};
    if (descentralizada)
        p.insert(QStringLiteral("CODIGO_EMPRESA"), empresa);
    auto tabela = Abre(QStringLiteral("Q_TabelaPrecoPedido"), QStringLiteral(
        "SELECT t.sequencial_tabela_preco, t.numero_tabela, t.tipo_preco, coalesce(t.tipo_qtde_negociada, 'I') AS tipo_qtde_negociada,"
        "       coalesce(t.variacao_unidade_vendida, 0) AS variacao_unidade_vendida"
        "  FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante tr ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
        " WHERE t.numero_tabela::text = :NUMERO_TABELA AND tr.codigo_representante = :REPRESENTANTE"
        "   AND NOT EXISTS (SELECT 1 FROM erp_fin.cliente_tabela_preco c WHERE c.codigo_cliente = :CODIGO_CLIENTE)")
        + empresaCond + QStringLiteral(
        " UNION ALL "
        "SELECT t.sequencial_tabela_preco, t.numero_tabela, t.tipo_preco, coalesce(t.tipo_qtde_negociada, 'I'),"
        "       coalesce(t.variacao_unidade_vendida, 0)"
        "  FROM erp_ven.tabela_preco t JOIN erp_fin.cliente_tabela_preco c ON c.sequencial_tabela_preco = t.sequencial_tabela_preco"
        " WHERE t.numero_tabela::text = :NUMERO_TABELA AND c.codigo_cliente = :CODIGO_CLIENTE") + empresaCond, p);
    if (tabela->IsEmpty()) {
        MessageDlg(U("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), mtWarning, {mbOK});
        Foca(DBEdit5);
        Abort();
    }
    const QString tipoQtde = tabela->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
    const int variacao = tabela->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao == 1;
    F_DigitacaoPedido->vQtdeNegociadaPorItem = tipoQtde == "I" && variacao == 1;
    // The order stores the table by its key.
    m->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsVariant(tabela->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    m->FieldByName(QStringLiteral("TIPO_PRECO"))->SetAsVariant(tabela->FieldByName(QStringLiteral("TIPO_PRECO"))->Value());
    m->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->SetAsInteger(variacao);
    m->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->SetAsString(tipoQtde);
    for (const char *coluna : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        if (TColumn *c = cxGridItens->ColumnByFieldName(QString::fromLatin1(coluna)))
            c->SetVisible(variacao > 0);
    m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.tabela_preco"), QStringLiteral("descricao"),
                                    QStringLiteral("sequencial_tabela_preco"),
                                    tabela->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsLargeInt()));
    if (RetornaConfiguracao(QStringLiteral("codigo_pais_empresa")).toInt() == 5860) {
        // Tables of a company abroad are priced in a currency: the company's table of that number,
        // its description followed by the currency's name.
        auto tabelaEmpresa = Abre(QStringLiteral("Q_TabelaPrecoEmpresa"), QStringLiteral(
            "SELECT descricao FROM erp_ven.tabela_preco WHERE numero_tabela::text = :NUMERO_TABELA AND codigo_empresa = :EMPRESA"),
            {{QStringLiteral("NUMERO_TABELA"), texto}, {QStringLiteral("EMPRESA"), empresa}});
        const QVariant descricao = tabelaEmpresa->IsEmpty() ? QVariant() : tabelaEmpresa->FieldByName(QStringLiteral("DESCRICAO"))->Value();
        m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->SetAsVariant(descricao);
        auto indice = Abre(QStringLiteral("Q_IndiceTabelaPreco"), QStringLiteral(
            "SELECT i.descricao, i.codigo_indice, coalesce(p.tipo_qtde_negociada, 'I') AS tipo_qtde_negociada,"
            "       coalesce(p.variacao_unidade_vendida, 0) AS variacao_unidade_vendida"
            "  FROM erp_ven.tabela_preco p JOIN erp_fin.indice i ON i.codigo_indice = p.codigo_indice"
            " WHERE p.numero_tabela::text = :NUMERO_TABELA AND p.codigo_empresa::text = :CODIGO_EMPRESA"),
            {{QStringLiteral("NUMERO_TABELA"), texto}, {QStringLiteral("CODIGO_EMPRESA"), QString::number(empresa)}});
        codigoIndiceTabelaPreco = indice->IsEmpty() ? 0 : indice->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
        if (!indice->IsEmpty()) {
            m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
                ->SetAsString(descricao.toString() + QStringLiteral(" - ") + indice->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            const QString tipoIndice = indice->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->AsString();
            const int variacaoIndice = indice->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger();
            F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipoIndice == "P" && variacaoIndice == 1;
            F_DigitacaoPedido->vQtdeNegociadaPorItem = tipoIndice == "I" && variacaoIndice == 1;
            m->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->SetAsInteger(variacaoIndice);
            m->FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->SetAsString(tipoIndice);
            for (const char *coluna : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
                if (TColumn *c = cxGridItens->ColumnByFieldName(QString::fromLatin1(coluna)))
                    c->SetVisible(variacaoIndice > 0);
        }
    }
    TabelaPreco_OK = true;
    AtualizaBotaoFecharPedido();
    CabecalhoCompleto(true);
}

void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar()
{
    if (Configuracao(QStringLiteral("codigo_pais_empresa")).toInt() != 5860)
        return;
    TQuery *m = M();
    auto indice = Abre(QStringLiteral("Q_IndiceDolar"), QStringLiteral(
        "SELECT i.codigo_indice FROM erp_ven.tabela_preco p JOIN erp_fin.indice i ON i.codigo_indice = p.codigo_indice"
        " WHERE p.numero_tabela::text = :NUMERO_TABELA AND p.codigo_empresa::text = :CODIGO_EMPRESA"),
        {{QStringLiteral("NUMERO_TABELA"), m->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString().trimmed()},
         {QStringLiteral("CODIGO_EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString().trimmed()}});
    codigoIndiceTabelaPreco = indice->IsEmpty() ? 0 : indice->FieldByName(QStringLiteral("CODIGO_INDICE"))->AsFloat();
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(TObject *)
{
    TQuery *m = M();
    TField *codigo = m->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    if (Nulo(codigo)) {
        if (EmEdicaoPedido()) {
            m->FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))->Clear();
            m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Clear();
        }
        return;
    }
    const QString texto = codigo->AsString().trimmed();
    const QVariant chave = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                        QStringLiteral("codigo_condicao_pagamento"), texto);
    if ((chave.isNull() && texto == "0") || !RegistroAlterado(m))
        return;
    m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsVariant(chave);
    m->FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
        ->SetAsVariant(chave.isNull() ? QVariant()
                                      : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("descricao"),
                                                     QStringLiteral("sequencial_condicao_pagamento"), chave));
    const qint64 condicao = chave.toLongLong();
    auto autorizada = Abre(QStringLiteral("Q_CondicaoCliente"), QStringLiteral(
        "SELECT 1 FROM erp_fin.condicao_situacao s JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = s.codigo_situacao_cliente"
        " WHERE s.sequencial_condicao_pagamento = :CONDICAO AND c.codigo_cliente = :CLIENTE"
        "   AND EXISTS (SELECT 1 FROM erp_ven.parcela_condicao pc WHERE pc.sequencial_condicao_pagamento = s.sequencial_condicao_pagamento)"
        "   AND (s.codigo_empresa IS NULL OR s.codigo_empresa = :EMPRESA)"),
        {{QStringLiteral("CONDICAO"), condicao},
         {QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()},
         {QStringLiteral("EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()}});
    if (autorizada->IsEmpty()) {
        MessageDlg(U("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError, {mbOK});
        Abort();
    }
    if (RetornaCampo(QStringLiteral("erp_ven.parcela_condicao"), QStringLiteral("1"),
                     QStringLiteral("sequencial_condicao_pagamento"), condicao).isNull()) {
        MessageDlg(U("Esta Condição de Pagamento não possui parcelas cadastradas !"), mtWarning, {mbOK});
        Abort();
    }
    auto serve = Abre(QStringLiteral("Q_CondicaoTabela"), QStringLiteral("SELECT 1 WHERE ") + CondicaoServeTabela(),
                      {{QStringLiteral("CONDICAO"), condicao},
                       {QStringLiteral("NUMERO_TABELA"), m->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString().trimmed()}});
    if (serve->IsEmpty()) {
        MessageDlg(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning, {mbOK});
        Abort();
    }
    CondicaoPagamento_OK = true;
    CabecalhoCompleto(true);
    Visualiza_Descontos();
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(TObject *)
{
    TQuery *m = M();
    TField *especie = m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    TField *minimo = m->FindField(QStringLiteral("DESCR_VALOR_MIN_PARCELA"));
    if (Nulo(especie)) {
        if (EmEdicaoPedido()) {
            m->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->Clear();
            m->FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->Clear();
            if (minimo)
                minimo->Clear();
        }
        return;
    }
    if (especie->AsLargeInt() == 0 || !RegistroAlterado(m))
        return;
    const qint64 condicao = m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsLargeInt();
    if (condicao > 0) {
        auto e = Abre(QStringLiteral("Q_EspeciePermitida"), QStringLiteral(
            "SELECT descricao, tipo, valida_minimo_parcelas, valor_minimo_parcela FROM erp_fin.especie_cobranca"
            " WHERE id_especie_cobranca = :ESPECIE"
            "   AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(id_especie_cobranca, :CONDICAO) = 1"),
            {{QStringLiteral("ESPECIE"), especie->AsLargeInt()}, {QStringLiteral("CONDICAO"), condicao}});
        if (e->IsEmpty()) {
            MessageDlg(U("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"), mtWarning, {mbOK});
            m->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->Clear();
            if (minimo)
                minimo->Clear();
            Abort();
        }
        m->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->SetAsVariant(e->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        m->FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->SetAsVariant(e->FieldByName(QStringLiteral("TIPO"))->Value());
        if (minimo)
            minimo->SetAsString(e->FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->AsInteger() == 1
                                    ? FormatFloat(QStringLiteral(",0.00"), e->FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->AsFloat())
                                    : U("Não há"));
    }
    if (Parametro("BUSCA_ESPECIE_COBRANCA_VENDA") == 0) {
        if (especie_pagamento_cliente != 0) {
            if (RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_cliente"), QStringLiteral("1"), QStringLiteral("codigo_cliente"),
                             m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt(),
                             QStringLiteral("id_especie_cobranca = :ESPECIE"), {{QStringLiteral("ESPECIE"), especie->AsLargeInt()}})
                    .isNull()) {
                MessageDlg(U("Essa Espécie Cobrança não é autorizada para este Cliente!"), mtWarning, {mbOK});
                Abort();
            }
        } else if (RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_repres"), QStringLiteral("1"),
                                QStringLiteral("codigo_representante"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt(),
                                QStringLiteral("id_especie_cobranca = :ESPECIE"), {{QStringLiteral("ESPECIE"), especie->AsLargeInt()}})
                       .isNull()) {
            MessageDlg(U("Essa Espécie Cobrança não é deste Representante!"), mtWarning, {mbOK});
            Abort();
        }
    }
    EspeciePagamento_OK = true;
    const bool cartao = m->FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->AsString() == "CT";
    pnlSituacaoPagamento->SetVisible(cartao);
    if (cartao && EmEdicaoPedido() && m->FieldByName(QStringLiteral("DESCRICAO_CARTAO_SITUACAO"))->IsNull())
        m->FieldByName(QStringLiteral("DESCRICAO_CARTAO_SITUACAO"))->SetAsString(U("Aguardando geração do link."));
    CabecalhoCompleto(true);
}

void TF_DigitacaoPedidoDetalhe::CriaAbaDescontos()
{
    TDataSource *ds = F_DigitacaoPedido->DS_MainTable;
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("&Descontos"));
    auto *l = new QVBoxLayout(TabSheet1);
    const auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(TabSheet1, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    const auto rotulo = [&](const char *nome, const QString &texto) { return new TLabel(TabSheet1, QString::fromLatin1(nome), texto); };
    Label14 = rotulo("Label14", QStringLiteral("Desconto Promocional"));
    DBEdit2 = edit("DBEdit2", "DESCONTO_PROMOCIONAL");
    Label19 = rotulo("Label19", QStringLiteral("%"));
    Label34 = rotulo("Label34", U("* Desconto referênte ao Suframa"));
    Label16 = rotulo("Label16", QStringLiteral("Desconto Financeiro"));
    DBEdit8 = edit("DBEdit8", "DESCONTO_DUPLICATA");
    Label22 = rotulo("Label22", QStringLiteral("%"));
    Label15 = rotulo("Label15", QStringLiteral("Desconto Especial"));
    DBEdit7 = edit("DBEdit7", "DESCONTO_ESPECIAL");
    Label21 = rotulo("Label21", QStringLiteral("%"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label14, DBEdit2, Label19, Label34, Label16, DBEdit8, Label22, Label15,
                                                       DBEdit7, Label21})
        l->addWidget(w);
    Label34->SetVisible(false);
    TabSheet1->SetTabVisible(false);
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos()
{
    TQuery *m = M();
    auto q = Abre(QStringLiteral("Q_Descontos"), QStringLiteral(
        "SELECT /*PRG#270*/ r.desconto_promocional, r.desconto_concedido, r.desconto_especial,"
        "       c.permitir_desconto_especial AS cliente_permite_especial,"
        "       erp_ven.pkg_condicao_desconto__desconto_promocional(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS valor_desconto_promocional,"
        "       erp_ven.pkg_condicao_desconto__desconto_promocional_ate(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS desconto_promocional_ate,"
        "       erp_ven.pkg_condicao_desconto__desconto_especial(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS valor_desconto_especial,"
        "       erp_ven.pkg_condicao_desconto__desconto_especial_ate(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS desconto_especial_ate,"
        "       erp_ven.pkg_condicao_desconto__desconto_financeiro(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS desconto_financeiro,"
        "       erp_ven.pkg_condicao_desconto__desconto_financeiro_ate(:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ESPECIE_COBRANCA, :CONDICAO_PAGAMENTO) AS desconto_financeiro_ate,"
        "       c.suframa, c.data_validade_suframa,"
        "       (SELECT max(g.desconto_suframa) FROM erp_ven.item_grupo_icms g"
        "         WHERE g.sequencial_categoria_pedido = :CATEGORIA AND g.codigo_regiao_uf = e.codigo_regiao_uf) AS aliquota_suframa"
        "  FROM erp_fin.representante r, erp_fin.cliente c LEFT JOIN erp_mat.estado e ON e.uf = c.uf"
        " WHERE r.codigo_representante = :CODIGO_REPRESENTANTE AND c.codigo_cliente = :CODIGO_CLIENTE"),
        {{QStringLiteral("CODIGO_EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()},
         {QStringLiteral("CODIGO_REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()},
         {QStringLiteral("CODIGO_CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()},
         {QStringLiteral("ESPECIE_COBRANCA"), m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt()},
         {QStringLiteral("CONDICAO_PAGAMENTO"), m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsLargeInt()},
         {QStringLiteral("CATEGORIA"), m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt()}});
    const auto campo = [&](const char *nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    promocional_ate = q->IsEmpty() ? 0 : campo("DESCONTO_PROMOCIONAL_ATE")->AsFloat();
    especial_ate = q->IsEmpty() ? 0 : campo("DESCONTO_ESPECIAL_ATE")->AsFloat();
    financeiro_ate = q->IsEmpty() ? 0 : campo("DESCONTO_FINANCEIRO_ATE")->AsFloat();
    if (q->IsEmpty()) {
        TabSheet1->SetTabVisible(false);
        return;
    }
    const bool suframa = !campo("SUFRAMA")->IsNull() && !campo("DATA_VALIDADE_SUFRAMA")->IsNull()
                         && std::floor(m->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime())
                                <= std::floor(campo("DATA_VALIDADE_SUFRAMA")->AsDateTime());
    const bool agentePromocional = campo("DESCONTO_PROMOCIONAL")->AsInteger() == 1;
    const bool agenteFinanceiro = campo("DESCONTO_CONCEDIDO")->AsInteger() == 1;
    const bool especialPermitido = campo("CLIENTE_PERMITE_ESPECIAL")->AsInteger() == 1 && campo("DESCONTO_ESPECIAL")->AsInteger() == 1;
    const double promocional = campo("VALOR_DESCONTO_PROMOCIONAL")->AsFloat();
    const double financeiro = campo("DESCONTO_FINANCEIRO")->AsFloat();
    const double especial = campo("VALOR_DESCONTO_ESPECIAL")->AsFloat();
    if (!agentePromocional && promocional <= 0 && !agenteFinanceiro && financeiro <= 0 && !suframa && !especialPermitido) {
        TabSheet1->SetTabVisible(false);
        return;
    }
    TabSheet1->SetTabVisible(true);
    const bool faturado = m->FieldByName(QStringLiteral("SITUACAO"))->AsString() == "F";
    // A value the order already holds is not written again (an order only looked at stays unchanged).
    const auto grava = [&](const char *nome, const QVariant &valor) {
        TField *f = m->FieldByName(QString::fromLatin1(nome));
        if (faturado || (f->IsNull() && valor.isNull())
            || (!f->IsNull() && !valor.isNull() && qFuzzyCompare(1 + f->AsFloat(), 1 + valor.toDouble())))
            return;
        if (!EmEdicaoPedido())
            m->Edit();
        f->SetAsVariant(valor);
    };
    const auto mostra = [](std::initializer_list<QWidget *> ws, bool visivel) {
        for (QWidget *w : ws)
            w->setVisible(visivel);
    };

    Label34->SetVisible(suframa);
    if (suframa) {
        mostra({Label14, DBEdit2, Label19}, true);
        DBEdit2->SetEnabled(false);
        grava("DESCONTO_PROMOCIONAL", campo("ALIQUOTA_SUFRAMA")->Value());
    } else if (!agentePromocional) {
        mostra({Label14, DBEdit2, Label19}, false);
        grava("DESCONTO_PROMOCIONAL", 0);
    } else {
        mostra({Label14, DBEdit2, Label19}, true);
        DBEdit2->SetEnabled(true);
    }
    if (promocional > 0) {
        grava("DESCONTO_PROMOCIONAL", promocional);
        mostra({Label14, DBEdit2, Label19}, true);
        DBEdit2->SetEnabled(false);
    }

    mostra({Label16, DBEdit8, Label22}, agenteFinanceiro);
    DBEdit8->SetEnabled(true);
    if (!agenteFinanceiro)
        grava("DESCONTO_DUPLICATA", 0);
    if (financeiro > 0) {
        grava("DESCONTO_DUPLICATA", financeiro);
        mostra({Label16, DBEdit8, Label22}, true);
        DBEdit8->SetEnabled(false);
    }

    mostra({Label15, DBEdit7, Label21}, especialPermitido);
    DBEdit7->SetEnabled(true);
    if (!especialPermitido)
        grava("DESCONTO_ESPECIAL", 0);
    if (especial > 0) {
        grava("DESCONTO_ESPECIAL", especial);
        mostra({Label15, DBEdit7, Label21}, true);
        DBEdit7->SetEnabled(false);
    }
}

QString TF_DigitacaoPedidoDetalhe::SqlCategoriasPedido(int filtro, bool umaCategoria)
{
    const QString so = umaCategoria ? QStringLiteral(" AND cp.sequencial_categoria_pedido = :PEDIDO") : QString();
    const QString agente = QStringLiteral(
        "SELECT cp.sequencial_categoria_pedido AS codigo, cp.descricao, cpr.\"DEFAULT\" AS padrao, cp.categoria_default,"
        "       cp.faturamento_produto_falta, 'R' AS tipo"
        "  FROM erp_ven.categoria_pedido cp JOIN erp_ven.categoria_pedido_representante cpr"
        "    ON cpr.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        " WHERE cpr.codigo_representante = :REPRESENTANTE AND cp.ativa = 1") + so;
    const QString cliente = QStringLiteral(
        "SELECT cp.sequencial_categoria_pedido AS codigo, cp.descricao, cpc.\"DEFAULT\" AS padrao, cp.categoria_default,"
        "       cp.faturamento_produto_falta, 'C' AS tipo"
        "  FROM erp_ven.categoria_pedido cp JOIN erp_ven.categoria_pedido_cliente cpc"
        "    ON cpc.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        " WHERE cpc.codigo_cliente = :CLIENTE AND cp.ativa = 1") + so;
    switch (filtro) {
    case 0:
        return agente + QStringLiteral(" ORDER BY 3 DESC, 4 DESC");
    case 1:
        return cliente + QStringLiteral(" ORDER BY 3 DESC, 4 DESC");
    case 2:
        return agente + QStringLiteral(" UNION ") + cliente + QStringLiteral(" ORDER BY 6 DESC, 3 DESC, 4 DESC");
    default:
        return agente + QStringLiteral(" UNION ") + cliente + QStringLiteral(" ORDER BY 6, 3 DESC, 4 DESC");
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(TObject *)
{
    TQuery *m = M();
    TField *categoria = m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (Nulo(categoria)) {
        if (EmEdicaoPedido())
            m->FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))->Clear();
        return;
    }
    if (categoria->AsLargeInt() == 0 || !RegistroAlterado(m)) {
        EspeciePadraoDaCategoria();
        return;
    }
    AtualizaAbasCategoria();
    m->FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("descricao"),
                                    QStringLiteral("sequencial_categoria_pedido"), categoria->AsLargeInt(),
                                    QStringLiteral("ativa = 1")));
    auto q = Abre(QStringLiteral("Q_CategoriaPermitida"), SqlCategoriasPedido(Parametro("FILTRO_CATEGORIA_PEDIDO"), true),
                  {{QStringLiteral("PEDIDO"), categoria->AsLargeInt()},
                   {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()},
                   {QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}});
    Categoria_OK = !q->IsEmpty();
    AtualizaCreditoCliente();
    const bool notaDevolucao = !q->IsEmpty() && q->FieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->AsInteger() == 1;
    if (!notaDevolucao)
        m->FieldByName(QStringLiteral("NOTA_DEVOLUCAO"))->Clear();
    pnlNotaDevolucao->SetVisible(notaDevolucao);
    NotaDevolucao_Ok = !notaDevolucao;
    if (q->IsEmpty()) {
        MessageDlg(U("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou Representante, ou se está ativa!"),
                   mtWarning, {mbOK});
        Foca(DBEdit3);
        Abort();
    }
    gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(categoria->AsFloat()));
    CabecalhoCompleto(true);
    EspeciePadraoDaCategoria();
}

void TF_DigitacaoPedidoDetalhe::EspeciePadraoDaCategoria()
{
    // A defaulted species follows the category: computed again and kept fixed. The client box
    // shows the entity's code; the species are registered by the client's code.
    TQuery *m = M();
    if (Parametro("BUSCA_ESPECIE_COBRANCA_VENDA") != 1 || !RegistroAlterado(m))
        return;
    const double especie = buscaEspecieCobrancaPadrao(m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat(),
                                                      m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat(),
                                                      m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
                                                      m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(especie);
    m->FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("descricao"),
                                    QStringLiteral("id_especie_cobranca"), qint64(especie)));
    DBEdit11->SetReadOnly(true);
    B_EspeciePagamento->SetEnabled(false);
}

double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                                             double codigoCliente, double codigoEmpresa)
{
    auto doCliente = Abre(QStringLiteral("Q_EspeciePadraoCliente"), QStringLiteral(
        "SELECT e.id_especie_cobranca"
        "  FROM erp_fin.especie_cobranca e JOIN erp_fin.especie_cobranca_cliente ec ON ec.id_especie_cobranca = e.id_especie_cobranca"
        " WHERE erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(e.id_especie_cobranca, :CONDICAO) = 1"
        "   AND ec.codigo_cliente = :CLIENTE"
        " ORDER BY coalesce(ec.padrao, 0) DESC"),
        {{QStringLiteral("CONDICAO"), qint64(sequencialCondicaoPagamento)}, {QStringLiteral("CLIENTE"), qint64(codigoCliente)}});
    if (!doCliente->IsEmpty())
        return doCliente->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    auto ultimo = Abre(QStringLiteral("Q_EspecieUltimoPedido"), QStringLiteral(
        "SELECT p.id_especie_cobranca FROM erp_ven.pedido p"
        " WHERE p.codigo_cliente = :CLIENTE AND p.sequencial_categoria_pedido = :CATEGORIA AND p.situacao = 'F'"
        "   AND p.codigo_empresa = :EMPRESA AND p.id_especie_cobranca IS NOT NULL"
        "   AND p.data_criacao = (SELECT max(x.data_criacao) FROM erp_ven.pedido x"
        "                          WHERE x.codigo_cliente = :CLIENTE AND x.sequencial_categoria_pedido = :CATEGORIA"
        "                            AND x.situacao = 'F' AND x.codigo_empresa = :EMPRESA)"),
        {{QStringLiteral("CLIENTE"), qint64(codigoCliente)}, {QStringLiteral("CATEGORIA"), qint64(codigoCategoria)},
         {QStringLiteral("EMPRESA"), qint64(codigoEmpresa)}});
    const double especie = ultimo->IsEmpty() ? 0 : ultimo->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    if (especie != 0)
        return especie;
    return Parametro("ID_ESPECIE_COBRANCA_PADRAO");
}

void TF_DigitacaoPedidoDetalhe::CabecalhoCompleto(bool reFaturamento)
{
    TQuery *m = M();
    if (m->State() != dsInsert
        || !(Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK
             && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK))
        return;
    B_AdicionaClick(B_Adiciona);
    if (reFaturamento && Origem() == "BO") {
        gbAdicionaItensBO->SetVisible(true);
        B_AdicionaItens->SetEnabled(m->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString() != "Faturado");
        b_Composicao->SetEnabled(B_AdicionaItens->isEnabled());
    }
}

QWidget *TF_DigitacaoPedidoDetalhe::CaixaInicial() const
{
    return vFiltro_digitacao_pedido() == "R" ? static_cast<QWidget *>(DBEdit1) : static_cast<QWidget *>(dbEquipeVenda);
}

void TF_DigitacaoPedidoDetalhe::ValidaBotaoSolicitaCredito()
{
    TQuery *q = Q_ValidaBotaoSolicitaCredito;
    // While the form is shown the permission is read once (the company and the user stay).
    if (!m_abrindo || !m_permissaoCreditoLida || !q->Active()) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(EmpresaAtual());
        q->Open();
        m_permissaoCreditoLida = m_abrindo;
    }
    B_SolicitaCredito->SetVisible(!q->IsEmpty() && q->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))->AsInteger() == 1);
    B_SolicitaCredito->SetEnabled(!q->IsEmpty() && q->FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->AsInteger() == 1);
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(TObject *)
{
    TQuery *m = M();
    if (Nulo(m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")))) {
        MessageDlg(U("É Necessário Selecionar um Cliente Para Solicitar Crédito"), mtInformation, {mbOK});
        Foca(DBEdit4);
        Abort();
    }
    auto *lista = CreateForm<TF_Solicita_Alteracao_Limite_Credito>(Application);
    struct Libera {
        TF_Solicita_Alteracao_Limite_Credito *f;
        ~Libera()
        {
            delete F_Solicita_Alteracao_Limite_Credito_Detalhe;
            F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
            delete f;
        }
    } libera{lista};
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
                                                             QStringLiteral("PD"));
}
