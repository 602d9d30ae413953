#include "ItensOrdemCompra.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QBoxLayout>
#include <QLayout>

namespace notaentrada {

int GeraItensOrdemCompra(TDatabase *db, qint64 nota, int ano, int ordem)
{
    TTransactionScope t(db);
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_item_entrada__gera_item_entrada(:N, :A, :O)"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("A"))->SetAsInteger(ano);
    q.ParamByName(QStringLiteral("O"))->SetAsInteger(ordem);
    q.Open();
    const int feitos = q.Fields[0]->AsInteger();
    t.Commit();
    return feitos;
}

TotaisOrdens TotaisDasOrdens(TDatabase *db, qint64 nota)
{
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN coalesce(p.considera_desc_oc_ne, 0) = 1 THEN coalesce(o.valor_descontos, 0) ELSE 0 END), 0),\n"
        "       coalesce(sum(coalesce(o.ipi, 0)), 0), coalesce(sum(coalesce(o.valor_acrescimos, 0)), 0),\n"
        "       coalesce(sum((SELECT coalesce(sum(coalesce(i.valor_total, 0)), 0) FROM erp_mat.item_compra i\n"
        "                      JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
        "                     WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra\n"
        "                       AND coalesce(m.tipo_material, '') <> 'S')), 0),\n"
        "       coalesce(sum((SELECT coalesce(sum(coalesce(i.valor_total, 0)), 0) FROM erp_mat.item_compra i\n"
        "                      JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
        "                     WHERE i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra\n"
        "                       AND m.tipo_material = 'S')), 0)\n"
        "  FROM erp_mat.ordem_compra_entregue e\n"
        "  JOIN erp_mat.ordem_compra o ON o.ano_ordem_compra = e.ano_ordem_compra AND o.numero_ordem_compra = e.numero_ordem_compra\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = e.sequencial_nota_entrada\n"
        "  LEFT JOIN erp_mat.parametro_materiais p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE e.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    return TotaisOrdens{q.Fields[0]->AsCurrency(), q.Fields[1]->AsCurrency(), q.Fields[2]->AsCurrency(),
                        q.Fields[3]->AsCurrency(), q.Fields[4]->AsCurrency()};
}

}  // namespace notaentrada

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(QObject *AOwner, int ano, int ordem, qint64 material)
    : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo"));
    SetCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    Q_Item.SQL.SetText(QStringLiteral(
        "SELECT m.codigo_material || ' - ' || coalesce(m.descricao, '') AS material, i.quantidade, i.quantidade_recebida,\n"
        "       coalesce(i.quantidade, 0) - coalesce(i.quantidade_recebida, 0) AS saldo, i.valor_unitario,\n"
        "       coalesce(i.valor_icms_st, 0) + coalesce(i.valor_ipi, 0) AS impostos, i.frete, i.acrescimo_valor,\n"
        "       i.desconto_valor, i.valor_total\n"
        "  FROM erp_mat.item_compra i JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
        " WHERE i.ano_ordem_compra = :ANO AND i.numero_ordem_compra = :ORDEM AND i.codigo_material = :MATERIAL\n"
        " ORDER BY i.id_item_compra LIMIT 1"));
    Q_Notas.SQL.SetText(QStringLiteral(
        "SELECT coalesce(me.codigo, mc.codigo) AS modelo, n.especie, n.serie, n.nota_entrada, n.data_emissao, n.data_entrada,\n"
        "       CASE WHEN n.data_baixa_divergencia IS NOT NULL THEN 'FECHADA' WHEN n.situacao = 'A' THEN 'ABERTA'\n"
        "            WHEN n.situacao = 'C' THEN 'CANCELADA' WHEN n.situacao = 'R' THEN 'DENEGADA'\n"
        "            WHEN n.situacao = 'D' THEN 'DIVERGÊNCIAS' WHEN n.situacao = 'V' THEN 'ADVERTÊNCIAS'\n"
        "            ELSE 'FECHADA' END::varchar(20) AS descricao_situacao,\n"
        "       n.codigo_fornecedor, f.razao_social, i.quantidade, m.codigo_unidade_medida, i.valor_unitario, i.valor_total\n"
        "  FROM erp_mat.ordem_compra_entregue e\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = e.sequencial_nota_entrada\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd me ON me.id_modelo_documento_efd = n.id_modelo_documento_efd\n"
        "  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        "  LEFT JOIN erp_fis.modelo_documento_efd mc ON mc.id_modelo_documento_efd = c.id_modelo_documento_efd\n"
        "  JOIN erp_mat.item_compra i ON i.ano_ordem_compra = e.ano_ordem_compra AND i.numero_ordem_compra = e.numero_ordem_compra\n"
        "   AND i.codigo_material = :MATERIAL\n"
        "  LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
        " WHERE e.ano_ordem_compra = :ANO AND e.numero_ordem_compra = :ORDEM\n"
        " ORDER BY n.nota_entrada DESC"));
    for (TQuery *q : {&Q_Item, &Q_Notas}) {
        q->ParamByName(QStringLiteral("ANO"))->SetAsInteger(ano);
        q->ParamByName(QStringLiteral("ORDEM"))->SetAsInteger(ordem);
        q->ParamByName(QStringLiteral("MATERIAL"))->SetAsLargeInt(material);
    }
    Q_Notas.AfterOpen = [](TDataSet *d) {
        for (const char *c : {"VALOR_UNITARIO", "VALOR_TOTAL"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        d->FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    };
    auto *cab = new QVBoxLayout;
    lbMaterial = new TLabel(this, QStringLiteral("lbMaterial"), QString());
    lbOrdem = new TLabel(this, QStringLiteral("lbOrdem"), QStringLiteral("Ordem de Compra: %1/%2").arg(ano).arg(ordem));
    lbQuantidades = new TLabel(this, QStringLiteral("lbQuantidades"), QString());
    lbValores = new TLabel(this, QStringLiteral("lbValores"), QString());
    for (TLabel *l : {lbMaterial, lbOrdem, lbQuantidades, lbValores})
        cab->addWidget(l);
    ClientLayout()->addLayout(cab);
    Q_Item.Open();
    if (!Q_Item.IsEmpty()) {
        auto c = [this](const char *n) { return Q_Item.FieldByName(QString::fromLatin1(n))->AsCurrency(); };
        const QString q4 = QStringLiteral("#,###,###,##0.0000"), v2 = QStringLiteral("#,###,###,##0.00");
        lbMaterial->SetCaption(QStringLiteral("Material: ") + Q_Item.FieldByName(QStringLiteral("MATERIAL"))->AsString());
        lbQuantidades->SetCaption(QStringLiteral("Quantidade: %1 UN   Recebida: %2 UN   Saldo: %3 UN")
                                      .arg(FormatCurr(q4, c("QUANTIDADE")), FormatCurr(q4, c("QUANTIDADE_RECEBIDA")),
                                           FormatCurr(q4, c("SALDO"))));
        lbValores->SetCaption(QStringLiteral("Valor Unitário: %1   Impostos: %2   Frete: %3   Acréscimos: %4   Descontos: %5   "
                                             "Total: %6")
                                  .arg(FormatCurr(v2, c("VALOR_UNITARIO")), FormatCurr(v2, c("IMPOSTOS")),
                                       FormatCurr(v2, c("FRETE")), FormatCurr(v2, c("ACRESCIMO_VALOR")),
                                       FormatCurr(v2, c("DESCONTO_VALOR")), FormatCurr(v2, c("VALOR_TOTAL"))));
    }
    Q_Notas.Open();
    DS_Notas.SetDataSet(&Q_Notas);
    view_Notas = new TDBGrid(this, QStringLiteral("view_Notas"));
    view_Notas->SetDataSource(&DS_Notas);
    view_Notas->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"MODELO", "Mod."}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_ENTRADA", "Nota"},
             {"DATA_EMISSAO", "Emissão"}, {"DATA_ENTRADA", "Entrada"}, {"DESCRICAO_SITUACAO", "Situação"},
             {"CODIGO_FORNECEDOR", "Fornecedor"}, {"RAZAO_SOCIAL", "Razão Social"}, {"QUANTIDADE", "Quantidade"},
             {"CODIGO_UNIDADE_MEDIDA", "Un."}, {"VALOR_UNITARIO", "Valor Unitário"}, {"VALOR_TOTAL", "Valor Total"}})
        view_Notas->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    ClientLayout()->addWidget(view_Notas, 1);
    resize(1000, 420);
}

namespace {

QBoxLayout *LayoutDe(QLayout *l, QWidget *w)
{
    if (!l)
        return nullptr;
    if (l->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout *>(l);
    for (int i = 0; i < l->count(); ++i)
        if (QBoxLayout *b = LayoutDe(l->itemAt(i)->layout(), w))
            return b;
    return nullptr;
}

}  // namespace

THistoricoOrdemCompraEditor::THistoricoOrdemCompraEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    b_Historico_OC = new TSpeedButton(ed->TabSheetItens, QStringLiteral("b_Historico_OC"));
    b_Historico_OC->SetCaption(QStringLiteral("Histórico OC"));
    b_Historico_OC->SetHint(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    if (QBoxLayout *barra = LayoutDe(ed->TabSheetItens->layout(), ed->b_add_item))
        barra->insertWidget(barra->indexOf(ed->b_exclui_item) + 1, b_Historico_OC);
    b_Historico_OC->SetVisible(false);
    Q_ItensOrdemCompra.SQL.SetText(QStringLiteral(
        "SELECT i.ano_ordem_compra, i.numero_ordem_compra, i.ano_ordem_compra || '/' || i.numero_ordem_compra AS ordem,\n"
        "       i.id_item_compra, i.codigo_material\n"
        "  FROM erp_mat.ordem_compra_entregue e\n"
        "  JOIN erp_mat.item_compra i ON i.ano_ordem_compra = e.ano_ordem_compra AND i.numero_ordem_compra = e.numero_ordem_compra\n"
        " WHERE e.sequencial_nota_entrada = :N AND i.codigo_material = :M\n"
        " ORDER BY i.ano_ordem_compra, i.numero_ordem_compra, i.id_item_compra"));
    b_Historico_OC->OnClick = [this](TObject *) { b_Historico_OCClick(); };
    const auto anterior = ed->DS_Item_Entrada.OnDataChange;
    ed->DS_Item_Entrada.OnDataChange = [this, anterior](TDataSource *ds, TField *campo) {
        if (anterior)
            anterior(ds, campo);
        if (!campo)
            ExibeHistoricoOC();
    };
}

void THistoricoOrdemCompraEditor::ExibeHistoricoOC()
{
    TQuery &i = m_ed->Q_Item_Entrada;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    Q_ItensOrdemCompra.Close();
    if (!h.Active() || h.IsEmpty() || !i.Active() || i.IsEmpty() ||
        i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull()) {
        b_Historico_OC->SetVisible(false);
        return;
    }
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("N"))
        ->SetAsLargeInt(m_ed->Chave());
    Q_ItensOrdemCompra.ParamByName(QStringLiteral("M"))->SetAsLargeInt(i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt());
    Q_ItensOrdemCompra.Open();
    b_Historico_OC->SetVisible(!Q_ItensOrdemCompra.IsEmpty());
}

void THistoricoOrdemCompraEditor::b_Historico_OCClick()
{
    ExibeHistoricoOC();
    if (Q_ItensOrdemCompra.IsEmpty())
        return;
    auto *janela = CreateForm<TF_Nota_Entrada_Detalhe_OC_Novo>(
        Application, Q_ItensOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsInteger(),
        Q_ItensOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsInteger(),
        Q_ItensOrdemCompra.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt());
    janela->ShowModal();
    janela->Free();
}
