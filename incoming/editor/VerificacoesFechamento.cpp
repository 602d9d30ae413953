#include "VerificacoesFechamento.h"
#include "ConsultaNota.h"
#include "Dialogs.h"

#include "Currency.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <memory>

namespace notaentrada {

QString InventarioFechado(TDatabase *db, qint64 nota, const QString &acao)
{
    QString datas;
    if (acao == QLatin1String("Fechar"))
        datas = QStringLiteral(
            "((coalesce(p.utiliza_data_base_inventario, 0) = 1 AND n.data_entrada < date_trunc('day', i.data_base_estoque))\n"
            "  OR (coalesce(p.utiliza_data_base_inventario, 0) = 0 AND n.data_entrada < date_trunc('day', i.data_fim_contagem)))");
    else if (acao == QLatin1String("Reabrir"))
        datas = QStringLiteral(
            "((coalesce(p.utiliza_data_base_inventario, 0) = 1 AND n.data_entrada <= i.data_base_estoque)\n"
            "  OR (coalesce(p.utiliza_data_base_inventario, 0) = 0\n"
            "      AND (n.data_entrada < date_trunc('day', i.data_fim_contagem)\n"
            "           OR (n.data_entrada = date_trunc('day', n.data_criacao) AND n.data_criacao <= i.data_fim_contagem))))");
    else
        return QString();
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT DISTINCT i.id_inventario FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        "  JOIN erp_mat.item_entrada ie ON ie.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "  JOIN erp_mat.material m ON m.codigo_material = ie.codigo_material\n"
        "  JOIN erp_ven.produto pr ON pr.codigo_material = m.codigo_material\n"
        "  JOIN erp_pcp.inventario_produto ip ON ip.sequencial_produto = pr.sequencial_produto\n"
        "  JOIN erp_pcp.inventario i ON i.id_inventario = ip.id_inventario AND i.situacao = 2\n"
        "  JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = i.codigo_almoxarifado AND a.codigo_empresa = n.codigo_empresa\n"
        "  LEFT JOIN erp_pcp.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.sequencial_nota_entrada = :N AND c.atualiza_estoque_entrada = 'N'\n"
        "   AND ") + datas + QStringLiteral("\n ORDER BY 1 LIMIT 1"), nota);
    q->Open();
    if (q->IsEmpty())
        return QString();
    return QStringLiteral("Atenção! Não é possível ") + acao + QStringLiteral(" a Nota pois existe o Inventário ") +
           q->Fields[0]->AsString() + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota.");
}

bool DivergenciaQuebraPeso(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "SELECT coalesce(b.gera_recepcao_fisica, 1), coalesce(m.quebra_peso, 0), coalesce(p.limite_quebra_peso, 0),\n"
        "       EXISTS (SELECT 1 FROM erp_mat.pkg_nota_entrada__ppl_divergencia_nota(:N) d WHERE d.diferenca_ajuste_manual >= 1)\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b\n"
        "  JOIN erp_ven.motivo_devolucao_venda m ON m.codigo_motivo_devolucao_venda = b.codigo_motivo_devolucao_venda\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = b.sequencial_nota_entrada\n"
        "  LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE b.sequencial_nota_entrada = :N ORDER BY b.id_boletim_ocorrencia_dev LIMIT 1"), nota);
    q->Open();
    return !q->IsEmpty() && q->Fields[0]->AsInteger() == 0 && q->Fields[1]->AsInteger() == 1 &&
           q->Fields[2]->AsCurrency() > Currency() && q->Fields[3]->AsBoolean();
}

QString MensagemDivergenciaQuebraPeso()
{
    return QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!");
}

void BloqueiaChaveAcesso(TDatabase *db, const QString &chave)
{
    if (chave.trimmed().isEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(db->DatabaseName());
    q.SQL.SetText(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('nota_entrada_xml_fechamento:' || CAST(:K AS text)))"));
    q.ParamByName(QStringLiteral("K"))->SetAsString(chave);
    q.Open();
}

namespace {

// The issuer's recorded cancellation of `chave`, confirmed by the authority (conferido 1) or only
// informed by a file (0).
CancelamentoEmitente CancelamentoRegistrado(TDatabase *db, qint64 empresa, const QString &chave, int conferido)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(QStringLiteral("SELECT coalesce(data_evento, ''), coalesce(protocolo_evento, '')\n"
                                  "  FROM erp_mat.cancelamento_xml_fornecedor\n"
                                  " WHERE codigo_empresa = :E AND chave_acesso = :C AND conferido = :F"));
    q->ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    q->ParamByName(QStringLiteral("C"))->SetAsString(chave);
    q->ParamByName(QStringLiteral("F"))->SetAsInteger(conferido);
    q->Open();
    if (q->IsEmpty())
        return {};
    return {true, q->Fields[0]->AsString(), q->Fields[1]->AsString()};
}

}  // namespace

CancelamentoEmitente CancelamentoDoEmitente(TDatabase *db, qint64 empresa, const QString &chave)
{
    return CancelamentoRegistrado(db, empresa, chave, 1);
}

CancelamentoEmitente CancelamentoInformadoDoEmitente(TDatabase *db, qint64 empresa, const QString &chave)
{
    return CancelamentoRegistrado(db, empresa, chave, 0);
}

QString MensagemCancelamentoInformado(const QString &chave, const CancelamentoEmitente &x)
{
    return QStringLiteral("O documento de chave de acesso %1 tem um cancelamento informado, não conferido (evento de %2, protocolo "
                          "%3 do arquivo): a SEFAZ não foi consultada sobre ele.")
        .arg(chave, x.data, x.protocolo);
}

bool ConfirmaFechamentoCancelamentoInformado(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral("SELECT codigo_empresa, coalesce(chave_acesso, '') FROM erp_mat.nota_entrada\n"
                                               " WHERE sequencial_nota_entrada = :N"), nota);
    q->Open();
    if (q->IsEmpty() || q->Fields[1]->AsString().isEmpty())
        return true;
    const QString chave = q->Fields[1]->AsString();
    const CancelamentoEmitente x = CancelamentoInformadoDoEmitente(db, q->Fields[0]->AsLargeInt(), chave);
    if (!x.existe)
        return true;
    return MessageDlg(QStringLiteral("Atenção! ") + MensagemCancelamentoInformado(chave, x) +
                          QStringLiteral(" Confira o cancelamento com a SEFAZ antes de fechar a Nota de Entrada. Fechar a Nota "
                                         "de Entrada mesmo assim?"),
                      mtWarning, {mbYes, mbNo}) == mrYes;
}

int FinalizaLotesDevolucao(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_ven.lote_devolucao l SET data_fim_processo = localtimestamp(0), usuario_fim_processo = upper(session_user)\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b\n"
        " WHERE b.id_boletim_ocorrencia_dev = l.id_boletim_ocorrencia_dev AND b.sequencial_nota_entrada = :N"), nota);
    q->ExecSQL();
    return q->RowsAffected();
}

int ReabreLotesDevolucao(TDatabase *db, qint64 nota)
{
    auto q = ConsultaDaNota(db, QStringLiteral(
        "UPDATE erp_ven.lote_devolucao l SET data_fim_processo = NULL, usuario_fim_processo = NULL\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b\n"
        " WHERE b.id_boletim_ocorrencia_dev = l.id_boletim_ocorrencia_dev AND b.sequencial_nota_entrada = :N"), nota);
    q->ExecSQL();
    return q->RowsAffected();
}

}  // namespace notaentrada
