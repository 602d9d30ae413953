#include "CustoMedioNota.h"

#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "CustoItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QList>

#include <algorithm>

namespace notaentrada {

namespace {

bool Um(const QVariant &v) { return !v.isNull() && v.toInt() == 1; }

}  // namespace

bool CustoPrecisaAtualizar(const TributacaoPrimeiroItem &t)
{
    if (t.tipoIpi.isNull() || Um(t.tipoIpi))
        return true;
    if (t.tipoIcms.isNull() || Um(t.tipoIcms) || Um(t.substituicaoIcms))
        return true;
    return t.tipoPisCofins.isNull() || (Um(t.tipoPisCofins) && !Um(t.aliquotaZero));
}

std::optional<TributacaoPrimeiroItem> LeTributacaoPrimeiroItem(TDatabase *db, qint64 nota)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "SELECT ipi.codigo_situacao_ipi IS NOT NULL, coalesce(ipi.codigo_tipo_tributacao, 0),\n"
        "       icms.codigo_situacao_tributaria IS NOT NULL, coalesce(icms.codigo_tipo_tributacao, 0),\n"
        "       coalesce(icms.substituicao_tributaria, 0),\n"
        "       pc.codigo_situacao_pis_cofins IS NOT NULL, coalesce(pc.codigo_tipo_tributacao, 0), coalesce(pc.tributado_aliquota_zero, 0)\n"
        "  FROM (SELECT * FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = :N\n"
        "         ORDER BY sequencial_item_entrada LIMIT 1) i\n"
        "  LEFT JOIN erp_fis.situacao_tributaria_ipi ipi ON ipi.codigo_situacao_ipi = i.situacao_tributaria_ipi\n"
        "  LEFT JOIN erp_fis.situacao_tributaria icms ON icms.codigo_situacao_tributaria = i.situacao_tributaria\n"
        "  LEFT JOIN erp_fis.situacao_tributaria_pis_cofins pc ON pc.codigo_situacao_pis_cofins = i.situacao_tributaria_pis"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto valor = [&q](int registrado, int coluna) {
        return q.Fields[registrado]->AsBoolean() ? QVariant(q.Fields[coluna]->AsInteger()) : QVariant();
    };
    TributacaoPrimeiroItem t;
    t.tipoIpi = valor(0, 1);
    t.tipoIcms = valor(2, 3);
    t.substituicaoIcms = valor(2, 4);
    t.tipoPisCofins = valor(5, 6);
    t.aliquotaZero = valor(5, 7);
    return t;
}

bool AtualizaCustoNotaImportada(TF_Nota_Entrada_Detalhe_Novo *editor)
{
    if (editor->H("IMPORTADA")->AsInteger() != 1)
        return false;
    try {
        editor->atualizaDadosCustoMedioUnitario();
    } catch (const Exception &) {
        return true;
    }
    return false;
}

ResultadoConferencia RegistraAdvertenciaCusto(TDatabase *db, qint64 nota)
{
    TQuery u;
    u.SetDatabaseName(db->DatabaseName());
    u.SQL.SetText(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = 'V' WHERE sequencial_nota_entrada = :N "
                                 "AND situacao IN ('A', 'V')"));
    u.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    u.ExecSQL();
    ResultadoConferencia r = DivergenciasAbertas(db, nota);
    r.advertencias = std::max(r.advertencias, 1);
    r.baixadas = false;
    return r;
}

}  // namespace notaentrada

void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario()
{
    AbreItens();
    const auto t = notaentrada::LeTributacaoPrimeiroItem(Lista->Q_Nota_Entrada.Database(), Chave());
    if (!t || !notaentrada::CustoPrecisaAtualizar(*t))
        return;
    AbreItens();
    solicita_boletim_ocorrencia = 0;
    // The keys first: each post regenerates the taxation and may reopen the items.
    QList<qint64> itens;
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next())
        itens << Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsLargeInt();
    F_Item->MainTable = &Q_Item_Entrada;
    MainTable = &Lista->Q_Nota_Entrada;
    for (qint64 item : itens) {
        if (!Q_Item_Entrada.Active())
            AbreItens();
        if (!Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), item))
            continue;
        Q_Item_Entrada.Edit();
        try {
            F_Item->Valor_Unitario();
            Q_Item_Entrada.Post();
        } catch (...) {
            if (Q_Item_Entrada.State() == dsEdit)
                Q_Item_Entrada.Cancel();
            throw;
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValoresUnitariosDesconto()
{
    TQuery &h = Lista->Q_Nota_Entrada;
    auto valor = [&h](const char *c) { return h.FieldByName(QString::fromLatin1(c))->AsFloat(); };
    if (valor("DESCONTOS") <= 0)
        return;
    AbreItens();
    QList<QPair<qint64, double>> unitarios;
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        // The row is only read here: the value goes to the table by itself below.
        m_somenteSelecao = true;
        Q_Item_Entrada.Edit();
        TContextoCustoItemEntrada c;
        c.item = &Q_Item_Entrada;
        c.forma = TFormaCusto::ForaDoEditor;
        c.sequencialNotaEntrada = Chave();
        c.codigoEmpresa = h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
        c.categoria = h.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsInteger();
        c.codigoCliente = h.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt();
        c.codigoFornecedor = h.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsLargeInt();
        c.numero = h.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsInteger();
        c.serie = h.FieldByName(QStringLiteral("SERIE"))->AsString();
        c.totalProdutos = valor("TOTAL_PRODUTOS") + valor("VALOR_SERVICO");
        c.descontos = valor("DESCONTOS");
        c.despesasAcessorias = valor("DESPESAS_ACESSORIAS");
        c.frete = valor("FRETE");
        try {
            CalculaCustoUnitarioItemEntrada(c);
        } catch (...) {
            Q_Item_Entrada.Cancel();
            m_somenteSelecao = false;
            throw;
        }
        unitarios << qMakePair(Q_Item_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsLargeInt(),
                               c.custoMedioUnitNew);
        Q_Item_Entrada.Cancel();
        m_somenteSelecao = false;
    }
    TQuery u;
    u.SetDatabaseName(h.Database()->DatabaseName());
    u.SQL.SetText(QStringLiteral("UPDATE erp_mat.item_entrada SET valor_unitario = :V WHERE sequencial_item_entrada = :I"));
    for (const auto &[item, unitario] : unitarios) {
        u.ParamByName(QStringLiteral("V"))->SetAsFloat(unitario);
        u.ParamByName(QStringLiteral("I"))->SetAsLargeInt(item);
        u.ExecSQL();
    }
}
