#include "U_DigitacaoPedidoChecagens.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_SEFAZ.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

namespace pedido {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

std::unique_ptr<TQuery> Consulta(const QString &sql, const QVariantMap &parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key(), Qt::CaseInsensitive))
            q->ParamByName(it.key())->SetAsVariant(it.value());
    q->Open();
    return q;
}

bool Existe(const QString &sql, const QVariantMap &parametros) { return !Consulta(sql, parametros)->IsEmpty(); }

void Executa(const QString &sql, const QVariantMap &parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.ExecSQL();
}

[[noreturn]] void Recusa(const QString &mensagem, TMsgDlgType tipo)
{
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

bool Alterado(TQuery *m, const char *campo)
{
    if (m->State() == dsInsert)
        return true;
    TField *f = m->FindField(QString::fromLatin1(campo));
    return f && f->OldValue() != f->Value();
}

// A control of the open order editor by its name (controls another screen may add to it).
template <class T>
T *Controle(TF_DigitacaoPedidoDetalhe *editor, const char *nome)
{
    return editor ? editor->findChild<T *>(QString::fromLatin1(nome)) : nullptr;
}

void Foca(TControlBase *c)
{
    try {
        if (c && c->CanFocus())
            c->SetFocus();
    } catch (const Exception &) {
    }
}

}  // namespace

void ChecaTabelaPrecoRepresentanteCliente(TF_DigitacaoPedido &lista)
{
    TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe;
    if (!editor)
        return;
    // The table's lookup button, or the table edit that stands for it.
    TControlBase *tabela = Controle<TSpeedButton>(editor, "B_TabelaPreco");
    if (!tabela)
        tabela = editor->DBEdit5;
    TQuery *m = lista.MainTable;
    if (!tabela || !tabela->Enabled() || (m->State() != dsInsert && m->State() != dsEdit))
        return;
    const QVariantMap p{{QStringLiteral("TABELA"), m->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value()},
                        {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
                        {QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}};
    if (!Existe(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM erp_ven.tabela_preco_representante"
                               "  WHERE sequencial_tabela_preco = :TABELA AND codigo_representante = :REPRESENTANTE)"
                               " OR EXISTS (SELECT 1 FROM erp_fin.cliente_tabela_preco"
                               "  WHERE sequencial_tabela_preco = :TABELA AND codigo_cliente = :CLIENTE)"),
                p))
        Recusa(U("Essa Tabela de Preço não pertence a este Representante!"), mtWarning);
}

void CompletaLocalEntregaSecao(TF_DigitacaoPedido &lista)
{
    TQuery *m = lista.MainTable;
    // Delivery place: the place chosen among the client's, or the main address.
    if (TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe; editor && editor->DBLookupComboBox2) {
        const QVariant chave = editor->DBLookupComboBox2->KeyValue();
        TQuery *locais = editor->Q_LocalEntrega;
        TField *local = m->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
        if (chave.isValid() && !chave.isNull() && locais && locais->Active() &&
            locais->Locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), chave))
            local->SetAsVariant(locais->FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value());
        else
            local->Clear();
    }

    // Commercial section: one of the client's sections when it has any; otherwise none.
    TField *secao = m->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"));
    const QVariant cliente = m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    if (!secao->IsNull() &&
        Existe(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente WHERE codigo_cliente = :CLIENTE"),
               {{QStringLiteral("CLIENTE"), cliente}})) {
        if (!Existe(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente"
                                   " WHERE codigo_cliente = :CLIENTE AND id_secao_comercial = :SECAO"),
                    {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("SECAO"), secao->Value()}}))
            Recusa(U("Seção inválida para o cliente informado !"), mtError);
        return;
    }
    secao->Clear();
}

void ChecaPedidoPlataformaAgrupado(TF_DigitacaoPedido &lista)
{
    TQuery *m = lista.MainTable;
    TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe;
    if (m->State() != dsEdit || (editor && editor->modifica_item) ||
        m->FieldByName(QStringLiteral("PEDIDO_PLATAFORMA"))->AsInteger() != 1 ||
        RetornaConfiguracao(QStringLiteral("utiliza_pedido_plataforma")).toString().trimmed() != QStringLiteral("1"))
        return;
    auto q = Consulta(QStringLiteral(
                          "SELECT (SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                          "          JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                          "         WHERE i.sequencial_pedido = :PEDIDO) AS distribuicoes,"
                          "       (SELECT count(*) FROM erp_ven.distribuicao_pedido d"
                          "          JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido"
                          "          LEFT JOIN erp_mat.nota_saida n ON n.sequencial_pedido = d.sequencial_pedido"
                          "         WHERE i.sequencial_pedido = :PEDIDO AND coalesce(n.situacao, 'X') <> 'C') AS notas"),
                      {{QStringLiteral("PEDIDO"), m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()}});
    if (q->FieldByName(QStringLiteral("DISTRIBUICOES"))->AsInteger() > 0 && q->FieldByName(QStringLiteral("NOTAS"))->AsInteger() == 1)
        Recusa(U("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"), mtError);
}

void ChecaPortoExportacao(TF_DigitacaoPedido &lista)
{
    TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe;
    TTabSheet *exportacao = Controle<TTabSheet>(editor, "Tab_Exp");
    if (!exportacao || !exportacao->TabVisible() || !editor->Q_Item_Pedido->Active() || editor->Q_Item_Pedido->IsEmpty())
        return;
    TQuery *m = lista.MainTable;
    TField *porto = m->FindField(QStringLiteral("SEQUENCIAL_PORTO"));
    if (!porto || porto->IsNull())
        return;
    const int indireta = RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("coalesce(venda_exportacao_indireta, 0)"),
                                      QStringLiteral("sequencial_categoria_pedido"),
                                      m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value())
                             .toInt();
    if (indireta <= 0 ||
        Existe(QStringLiteral("SELECT 1 FROM erp_ven.porto WHERE sequencial_porto = :PORTO"), {{QStringLiteral("PORTO"), porto->Value()}}))
        return;
    MessageDlg(U("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor "
                 "verifique."),
               mtWarning, {mbOK});
    if (editor->PageControl1 && editor->PageControl1->PageCount() > 5)
        editor->PageControl1->SetActivePageIndex(5);
    Foca(Controle<TDBEdit>(editor, "DBEdit14"));
    Abort();
}

bool CategoriaConsultaSefaz(qint64 categoria)
{
    if (categoria == 0)
        return true;
    const QVariant v = RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("coalesce(consulta_sit_cliente_sefaz, 1)"),
                                    QStringLiteral("sequencial_categoria_pedido"), categoria);
    return !v.isNull() && v.toInt() == 1;
}

QString DescricaoSituacaoSintegra(const QString &situacao)
{
    if (situacao == QStringLiteral("H"))
        return U("HABILITADO");
    if (situacao == QStringLiteral("B"))
        return U("NÃO HABILITADO - VENDA BLOQUEADA!");
    return U("Não foi possível consultar...");
}

QString ConsultaSituacaoClienteSefaz(TF_SEFAZ &sefaz, qint64 codigoCliente, qint64 codigoEmpresa)
{
    auto cliente = Consulta(QStringLiteral("SELECT cgc, uf, tipo_pessoa FROM erp_fin.cliente WHERE codigo_cliente = :CLIENTE"),
                            {{QStringLiteral("CLIENTE"), codigoCliente}});
    if (cliente->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QStringLiteral("J"))
        return QStringLiteral("H");
    const QString cgc = cliente->FieldByName(QStringLiteral("CGC"))->AsString();
    int resultado = 9;
    QString resposta;
    try {
        resultado = sefaz.ConsultaCNPJ(double(codigoEmpresa), cgc, cliente->FieldByName(QStringLiteral("UF"))->AsString());
        resposta = sefaz.XMLCadastro.XML;
    } catch (const EAbort &) {
        resultado = 9;
    } catch (const Exception &e) {
        qWarning("Consulta Sefaz do cliente %lld: %s", codigoCliente, qPrintable(e.Message()));
        resultado = 9;
    }
    if (resultado != 0 && resultado != 1 && resultado != 2 && resultado != -1)
        return QStringLiteral("N");
    // The reply is kept with the client; a registration not enabled blocks the client.
    QString arquivo = resposta;
    arquivo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const TDateTime agora = DataHoraServidor();
    Executa(QStringLiteral("INSERT INTO erp_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data,"
                           " data_criacao, tipo_consulta, tipo_ocorrencia, historico, usuario, nome_arquivo, arquivo)"
                           " VALUES (nextval('erp_fin.sq_ocorrencia_cliente'), :CLIENTE, date_trunc('second', localtimestamp),"
                           " date_trunc('second', localtimestamp), 'Z', 0, :HISTORICO, :USUARIO, :NOME_ARQUIVO, :ARQUIVO)"),
            {{QStringLiteral("CLIENTE"), codigoCliente},
             {QStringLiteral("HISTORICO"), U("Consulta Automática Sefaz")},
             {QStringLiteral("USUARIO"), UsuarioAtual()},
             {QStringLiteral("NOME_ARQUIVO"), cgc + DateTimeToQDate(agora).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")},
             {QStringLiteral("ARQUIVO"), arquivo}});
    if (resultado != 1)
        return QStringLiteral("H");
    Executa(QStringLiteral("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo,"
                           " codigo_cliente, usuario, tipo_motivo)"
                           " VALUES (nextval('erp_fin.sq_historico_bloqueio_cliente'), date_trunc('second', localtimestamp),"
                           " 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, :USUARIO, 7)"),
            {{QStringLiteral("CLIENTE"), codigoCliente}, {QStringLiteral("USUARIO"), UsuarioAtual()}});
    return QStringLiteral("B");
}

void CompletaSituacaoSintegra(TF_DigitacaoPedido &lista)
{
    TQuery *m = lista.MainTable;
    if (m->State() != dsInsert && !Alterado(m, "CODIGO_CLIENTE") && !Alterado(m, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    TF_DigitacaoPedidoDetalhe *editor = F_DigitacaoPedidoDetalhe;
    const qint64 categoria = m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsLargeInt();
    const bool consulta = editor ? editor->ativaConsultaSEFAZ(double(categoria)) : CategoriaConsultaSefaz(categoria);
    TField *situacao = m->FieldByName(QStringLiteral("SITUACAO_SINTEGRA"));
    if (!consulta) {
        situacao->SetAsString(QStringLiteral("H"));
        return;
    }
    const QString s =
        lista.ConsultaSituacaoClienteSefaz(m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt(), lista.CodigoEmpresa);
    situacao->SetAsString(s);
    if (editor) {
        if (editor->txtSituacaoConsultaSefaz)
            editor->txtSituacaoConsultaSefaz->SetCaption(DescricaoSituacaoSintegra(s));
        if (editor->btnHabilitaPedido)
            editor->btnHabilitaPedido->SetEnabled(s == QStringLiteral("N"));
    }
}

void ChecaEquipeOrigem(TF_DigitacaoPedido &lista)
{
    TQuery *m = lista.MainTable;
    TField *origem = m->FindField(QStringLiteral("ORIGEM"));
    if (lista.vFiltro_digitacao_pedido == QStringLiteral("E") && origem && origem->AsString() == QStringLiteral("R") &&
        m->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->IsNull())
        Recusa(U("Atenção! Informe a Equipe de Venda!"), mtWarning);
}

void CompletaAcordoComercial(TF_DigitacaoPedido &lista)
{
    TQuery *m = lista.MainTable;
    if (m->State() != dsInsert && !Alterado(m, "CODIGO_EMPRESA") && !Alterado(m, "CODIGO_CLIENTE") &&
        !Alterado(m, "CODIGO_REPRESENTANTE") && !Alterado(m, "ID_ESPECIE_COBRANCA") &&
        !Alterado(m, "SEQUENCIAL_CONDICAO_PAGAMENTO") && !Alterado(m, "ID_SECAO_COMERCIAL"))
        return;
    TField *valor = m->FindField(QStringLiteral("CONDICAO_DESCONTO_VALOR"));
    TField *acrescer = m->FindField(QStringLiteral("CONDICAO_DESCONTO_ACRESCER"));
    if (!valor || !acrescer)
        return;
    // The direct agreements first, then those of the client's head office shared with its
    // network; within each the most specific (every column filled) first.
    const QString filtros = QStringLiteral(
        "   AND (cd.codigo_empresa IS NULL OR cd.codigo_empresa = :EMPRESA)"
        "   AND (cd.codigo_representante IS NULL OR cd.codigo_representante = :REPRESENTANTE)"
        "   AND (cd.id_especie_cobranca IS NULL OR cd.id_especie_cobranca = :ESPECIE)"
        "   AND (cd.sequencial_condicao_pagamento IS NULL OR cd.sequencial_condicao_pagamento = :CONDICAO)"
        "   AND (:SECAO = 0 OR cd.id_secao_comercial = :SECAO)"
        "   AND (coalesce(cd.desconto_financeiro, 0) > 0 OR coalesce(cd.desconto_instrucao, 0) > 0)");
    const QString colunas = QStringLiteral(
        " cd.codigo_empresa, cd.codigo_cliente, cd.codigo_representante, cd.id_especie_cobranca, cd.sequencial_condicao_pagamento,"
        " CASE WHEN coalesce(cd.desconto_financeiro, 0) > 0 THEN cd.desconto_financeiro ELSE cd.desconto_instrucao END"
        "   AS condicao_desconto_valor,"
        " CASE WHEN coalesce(cd.desconto_financeiro, 0) > 0 THEN coalesce(cd.acrescer_financeiro, 0)"
        "      ELSE coalesce(cd.acrescer_instrucao, 0) END AS condicao_desconto_acrescer");
    const QVariant secao = m->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->IsNull()
                               ? QVariant(0)
                               : m->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"))->Value();
    auto acordo = Consulta(
        QStringLiteral("SELECT /*DB# 1325*/ a.* FROM ("
                       " SELECT 0 AS rede,") + colunas +
            QStringLiteral("   FROM erp_ven.condicao_desconto cd"
                           "  WHERE (cd.codigo_cliente IS NULL OR cd.codigo_cliente = :CLIENTE)") + filtros +
            QStringLiteral(" UNION ALL"
                           " SELECT 1 AS rede,") + colunas +
            QStringLiteral("   FROM erp_ven.condicao_desconto cd"
                           "   JOIN erp_fin.cliente matriz ON matriz.codigo_cliente = cd.codigo_cliente"
                           "   JOIN erp_fin.cliente c ON c.codigo_cliente = :CLIENTE"
                           "    AND regexp_replace(matriz.cgc, '[^0-9]', '', 'g') = regexp_replace(c.cgc_matriz, '[^0-9]', '', 'g')"
                           "  WHERE coalesce(cd.incluir_rede, 0) = 1 AND matriz.codigo_cliente <> c.codigo_cliente") + filtros +
            QStringLiteral(" ) a"
                           " ORDER BY a.rede, a.codigo_empresa DESC NULLS LAST, a.codigo_cliente DESC NULLS LAST,"
                           " a.codigo_representante DESC NULLS LAST, a.id_especie_cobranca DESC NULLS LAST,"
                           " a.sequencial_condicao_pagamento DESC NULLS LAST LIMIT 1"),
        {{QStringLiteral("EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()},
         {QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()},
         {QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
         {QStringLiteral("ESPECIE"), m->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value()},
         {QStringLiteral("CONDICAO"), m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value()},
         {QStringLiteral("SECAO"), secao}});
    if (acordo->IsEmpty()) {
        valor->Clear();
        acrescer->SetAsInteger(0);  // the column is never null
        return;
    }
    valor->SetAsVariant(acordo->FieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR"))->Value());
    acrescer->SetAsInteger(acordo->FieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER"))->AsInteger());
}

}  // namespace pedido
