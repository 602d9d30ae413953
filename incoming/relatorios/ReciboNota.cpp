#include "ReciboNota.h"

#include "DateTime.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Login_Confirmacao.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace notaentrada {

namespace {

// The first column of every row, each followed by "; ".
QString Lista(qint64 nota, const QString &sql)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    QString s;
    for (; !q.Eof(); q.Next())
        s += q.Fields[0]->AsString().trimmed() + QStringLiteral("; ");
    return s;
}

}  // namespace

ReciboNota LeReciboNota(qint64 nota, const QString &receptor)
{
    ReciboNota r;
    r.receptor = receptor;
    TQuery h;
    h.SQL.SetText(QStringLiteral("SELECT n.nota_entrada, n.codigo_fornecedor || '-' || coalesce(f.razao_social, ''), n.data_entrada\n"
                                 "  FROM erp_mat.nota_entrada n LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
                                 " WHERE n.sequencial_nota_entrada = :N"));
    h.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    h.Open();
    if (h.IsEmpty())
        return r;
    r.nota = h.Fields[0]->AsString();
    r.fornecedor = h.Fields[1]->AsString();
    r.entrada = DateTimeToQDate(h.Fields[2]->AsDateTime());
    TQuery i;
    i.SQL.SetText(QStringLiteral("SELECT i.codigo_material, m.descricao, i.unidade_entrada, coalesce(i.quantidade_und, 0),\n"
                                 "       coalesce(i.quantidade_conferida, 0)\n"
                                 "  FROM erp_mat.item_entrada i LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material\n"
                                 " WHERE i.sequencial_nota_entrada = :N ORDER BY m.descricao, i.sequencial_item_entrada"));
    i.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    i.Open();
    for (; !i.Eof(); i.Next())
        r.itens << ItemRecibo{i.Fields[0]->AsString(), i.Fields[1]->AsString(), i.Fields[2]->AsString(), i.Fields[3]->AsCurrency(),
                              i.Fields[4]->AsCurrency()};
    r.ordens = Lista(nota, QStringLiteral("SELECT numero_ordem_compra || '/' || ano_ordem_compra FROM erp_mat.ordem_compra_entregue\n"
                                          " WHERE sequencial_nota_entrada = :N ORDER BY ano_ordem_compra, numero_ordem_compra"));
    r.autorizantes = Lista(nota, QStringLiteral(
        "SELECT DISTINCT u.codigo_usuario FROM erp_mat.ordem_compra_entregue e\n"
        "  JOIN erp_mat.ordem_compra o ON o.ano_ordem_compra = e.ano_ordem_compra AND o.numero_ordem_compra = e.numero_ordem_compra\n"
        "  JOIN LATERAL (SELECT ue.codigo_usuario FROM erp_mat.usuario_alcada_especial ue\n"
        "                 WHERE erp_mat.tipo_alcada(o.ano_ordem_compra, o.numero_ordem_compra) = 'E'\n"
        "                   AND ue.sequencial_alcada_especial = erp_mat.sequencial_alcada(o.ano_ordem_compra, o.numero_ordem_compra)\n"
        "                UNION\n"
        "                SELECT un.codigo_usuario FROM erp_mat.usuario_alcada un\n"
        "                 WHERE erp_mat.tipo_alcada(o.ano_ordem_compra, o.numero_ordem_compra) = 'N'\n"
        "                   AND un.sequencial_alcada = erp_mat.sequencial_alcada(o.ano_ordem_compra, o.numero_ordem_compra)) u ON true\n"
        " WHERE e.sequencial_nota_entrada = :N ORDER BY 1"));
    r.executores = Lista(nota, QStringLiteral(
        "SELECT DISTINCT i.usuario FROM erp_mat.ordem_compra_entregue e\n"
        "  JOIN erp_mat.item_compra i ON i.ano_ordem_compra = e.ano_ordem_compra AND i.numero_ordem_compra = e.numero_ordem_compra\n"
        " WHERE e.sequencial_nota_entrada = :N AND i.usuario IS NOT NULL ORDER BY 1"));
    return r;
}

QStringList LinhasRecibo(const ReciboNota &r)
{
    const QString q = QStringLiteral("###,##0.00");
    QStringList l;
    l << QStringLiteral("Nota: ") + r.nota;
    l << QStringLiteral("Fornecedor: ") + r.fornecedor;
    l << QStringLiteral("Dt. Entrada: ") + r.entrada.toString(QStringLiteral("dd/MM/yyyy"));
    l << QStringLiteral("O.C.: ") + r.ordens;
    l << QStringLiteral("Autorizante Compra: ") + r.autorizantes;
    l << QStringLiteral("Executor Compra: ") + r.executores;
    l << QStringLiteral("Receptor Compra: ") + r.receptor;
    l << QStringLiteral("Itens: Código | Material | Und. | Qtd. Nota | Qtd. Conferida");
    for (const ItemRecibo &i : r.itens)
        l << i.codigo + QStringLiteral(" | ") + i.nome + QStringLiteral(" | ") + i.unidade + QStringLiteral(" | ") +
                 FormatCurr(q, i.quantidadeNota) + QStringLiteral(" | ") + FormatCurr(q, i.quantidadeConferida);
    return l;
}

void ImprimeReciboNota(QWidget *dono, qint64 nota)
{
    auto *login = CreateForm<TF_Login_Confirmacao>(dono);
    login->Usuario->SetText(UsuarioAtual().trimmed().toUpper());
    login->Usuario->setEnabled(false);
    login->ShowModal();
    const bool conectou = login->conectou;
    const QString usuario = login->current_user;
    login->Free();
    if (!conectou)
        return;
    TRelatorioReciboNota relatorio(LeReciboNota(nota, usuario));
    VisualizaRelatorio(relatorio);
}

}  // namespace notaentrada
