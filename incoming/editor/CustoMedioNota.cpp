#include "CustoMedioNota.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QList>

#include <algorithm>

namespace {

Currency Cur(const TField *f) { return f->IsNull() ? Currency() : f->AsCurrency(); }

}  // namespace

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
        "       pc.codigo_situacao_pis_cofins IS NOT NULL, coalesce(pc.codigo_tipo_tributacao, 0), coalesce(pc.aliquota_zero, 0)\n"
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
    if (editor->Lista->Q_Nota_Entrada.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() != 1)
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

Currency CustoItem(const CustoItemRateio &item, Currency descontosNota, Currency produtosServicos)
{
    Currency custo = item.valorTotal;
    if (descontosNota > Currency() && produtosServicos > Currency())
        custo -= item.descontoNota;
    return custo + item.valorFrete + item.despesasAcessorias;
}

bool DivergenciaRateioItem(const CustoItemRateio &item, Currency descontosNota, Currency produtosServicos,
                           Currency somaObjetosCusto)
{
    const QString formato = QStringLiteral("##,###,###,##0.00");
    return FormatCurr(formato, CustoItem(item, descontosNota, produtosServicos)) != FormatCurr(formato, somaObjetosCusto);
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

bool TF_Nota_Entrada_Detalhe_Novo::ItemComDivergenciaRateio()
{
    auto i = [this](const char *c) { return Cur(Q_Item_Entrada.FieldByName(QString::fromLatin1(c))); };
    const notaentrada::CustoItemRateio item{i("VALOR_TOTAL"), i("DESCONTO_NOTA"), i("VALOR_FRETE"), i("DESPESAS_ACESSORIAS")};
    TQuery q;
    q.SetDatabaseName(Lista->Q_Nota_Entrada.Database()->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM erp_mat.objeto_custo_item_entrada\n"
                                 " WHERE sequencial_nota_entrada = :N AND codigo_material = :M AND codigo_almoxarifado = :A"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("M"))->SetAsVariant(Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsVariant());
    q.ParamByName(QStringLiteral("A"))->SetAsVariant(Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->AsVariant());
    q.Open();
    return notaentrada::DivergenciaRateioItem(item, Cur(H("DESCONTOS")), Cur(H("TOTAL_PRODUTOS")) + Cur(H("VALOR_SERVICO")),
                                              q.Fields[0]->AsCurrency());
}

void TF_Nota_Entrada_Detalhe_Novo::CriaTabelaRateio(QBoxLayout *topo)
{
    pnTabelaRateio = new TPanel(TabSheetCusto, QStringLiteral("pnTabelaRateio"));
    auto *l = new QHBoxLayout(pnTabelaRateio);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(new TLabel(pnTabelaRateio, QStringLiteral("lbTabela"), QStringLiteral("Tabela")));
    Edit2 = new TEdit(pnTabelaRateio, QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    l->addWidget(Edit2);
    SpeedButton2 = new TSpeedButton(pnTabelaRateio, QStringLiteral("SpeedButton2"));
    SpeedButton2->SetCaption(QStringLiteral("..."));
    SpeedButton2->SetHint(QStringLiteral("Pesquisa Tabela de Rateio (F3)"));
    l->addWidget(SpeedButton2);
    lbTabelaRateio = new TLabel(pnTabelaRateio, QStringLiteral("lbTabelaRateio"), QString());
    l->addWidget(lbTabelaRateio, 1);
    Edit2->SetLookupButton(SpeedButton2);
    SpeedButton2->OnClick = [this](TObject *s) { SpeedButton2Click(s); };
    Edit2->OnExit = [this](TObject *s) { Edit2Exit(s); };
    pnTabelaRateio->setVisible(false);
    topo->insertWidget(0, pnTabelaRateio);
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton2Click(TObject *)
{
    if (!SpeedButton2 || !SpeedButton2->Enabled())
        return;
    if (isVisible() && Edit2->isEnabled() && Edit2->isVisible())
        Edit2->SetFocus();
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT id_tabela_rateio AS \"Tabela\", descricao AS \"Descrição\" FROM erp_ger.tabela_rateio"), 1, 2, 1,
        pgWordSearch, {}, {});
    if (id.isNull())
        return;
    Edit2->SetText(id.toString());
    Edit2Exit(Edit2);
}

void TF_Nota_Entrada_Detalhe_Novo::Edit2Exit(TObject *)
{
    bool numero = false;
    const qint64 id = Edit2->Text().trimmed().toLongLong(&numero);
    QString descricao;
    if (numero) {
        TQuery q;
        q.SetDatabaseName(Lista->Q_Nota_Entrada.Database()->DatabaseName());
        q.SQL.SetText(QStringLiteral("SELECT descricao FROM erp_ger.tabela_rateio WHERE id_tabela_rateio = :T"));
        q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(id);
        q.Open();
        if (!q.IsEmpty())
            descricao = q.Fields[0]->AsString();
    }
    lbTabelaRateio->SetCaption(descricao);
}
