#include "U_RefaturamentoBoletim.h"

#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

void Executa(const QString &sql, const QVariantMap &valores)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.ExecSQL();
}

}  // namespace

QString FormataPlaca(const QVariant &placa)
{
    const QString p = placa.toString();
    if (p.trimmed().length() == 7)
        return p.mid(0, 3) + QLatin1Char(' ') + p.mid(3, 4);
    return p;
}

qint64 RomaneioAbertoBoletim(const TContextoRefaturamento &, qint64 idBoletim)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 8321*/ b.sequencial_romaneio FROM erp_ven.boletim_pedido_refaturado b"
        " JOIN erp_ven.pedido p ON p.sequencial_pedido = b.sequencial_pedido"
        " WHERE b.id_boletim_ocorrencia_dev = :BOLETIM AND coalesce(p.situacao, ' ') <> 'F'"
        " AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido"
        " AND n.situacao = 'C') ORDER BY b.id_boletim_pedido_refaturado LIMIT 1"));
    q.ParamByName("BOLETIM")->SetAsLargeInt(idBoletim);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt();
}

void IncluiPedidoRefaturamento(TContextoRefaturamento &contexto, qint64 sequencialPedido, qint64 idBoletim)
{
    qint64 romaneio = RomaneioAbertoBoletim(contexto, idBoletim);
    if (romaneio == 0) {
        try {
            romaneio = ProximoSequencial(QStringLiteral("Erp_Ven.SQ_Romaneio"));
            TQuery *p = contexto.Pedido;
            const QVariantMap &r = contexto.Romaneio;
            TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
            Executa(QStringLiteral(
                        "INSERT INTO erp_ven.romaneio /*PRG# 8321*/ (sequencial_romaneio, codigo_empresa, data, data_saida,"
                        " sequencial_regiao_venda, usuario_visto, liberado, expedido, uf_placa, codigo_veiculo, placa_veiculo,"
                        " placa_carreta, placa_carreta2, numero_lacre, sequencial_transportadora)"
                        " VALUES (:ROMANEIO, :EMPRESA, localtimestamp(0), :DATA_SAIDA, :REGIAO, :USUARIO, 1, 1, :UF_PLACA,"
                        " :CODIGO_VEICULO, :PLACA_VEICULO, :PLACA_CARRETA, :PLACA_CARRETA2, :NUMERO_LACRE, :TRANSPORTADORA)"),
                    {{"ROMANEIO", romaneio},
                     {"EMPRESA", p->FieldByName("CODIGO_EMPRESA")->Value()},
                     {"DATA_SAIDA", p->FieldByName("DATA_EMISSAO")->Value()},
                     {"REGIAO", p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value()},
                     {"USUARIO", UsuarioAtual()},
                     {"UF_PLACA", r.value("uf_placa")},
                     {"CODIGO_VEICULO", r.value("codigo_veiculo")},
                     {"PLACA_VEICULO", r.value("placa_veiculo").isNull() ? QVariant() : QVariant(FormataPlaca(r.value("placa_veiculo")))},
                     {"PLACA_CARRETA", r.value("placa_carreta").isNull() ? QVariant() : QVariant(FormataPlaca(r.value("placa_carreta")))},
                     {"PLACA_CARRETA2", r.value("placa_carreta2").isNull() ? QVariant() : QVariant(FormataPlaca(r.value("placa_carreta2")))},
                     {"NUMERO_LACRE", r.value("numero_lacre")},
                     {"TRANSPORTADORA", r.value("sequencial_transportadora")}});
            transacao.Commit();
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            throw Exception(U("Problemas ao Gerar o Romaneio! \r") + QString::fromUtf8(e.what()));
        }
    }
    if (romaneio > 0) {
        VinculaPedidoRefaturadoBoletim(contexto, romaneio, sequencialPedido, idBoletim);
        try {
            // Left to the next commit of the session, as the order's own save does.
            Executa(QStringLiteral("UPDATE erp_ven.pedido /*PRG# 8321*/ SET fechado = 1, ordem_carregamento = 0,"
                                   " sequencial_romaneio = :ROMANEIO WHERE sequencial_pedido = :PEDIDO"),
                    {{"ROMANEIO", romaneio}, {"PEDIDO", sequencialPedido}});
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            throw Exception(U("Problemas ao Relacionar o Pedido com o Romaneio! \r") + QString::fromUtf8(e.what()));
        }
    }
}

void VinculaPedidoRefaturadoBoletim(TContextoRefaturamento &, qint64 sequencialRomaneio, qint64 sequencialPedido,
                                    qint64 idBoletim)
{
    try {
        TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        const QVariantMap valores{{"BOLETIM", idBoletim}, {"ROMANEIO", sequencialRomaneio}, {"PEDIDO", sequencialPedido}};
        TQuery atualiza;
        atualiza.SQL.SetText(QStringLiteral(
            "UPDATE erp_ven.boletim_pedido_refaturado /*PRG# 8321*/ SET sequencial_romaneio = :ROMANEIO"
            " WHERE id_boletim_ocorrencia_dev = :BOLETIM AND sequencial_romaneio = :ROMANEIO"
            " AND sequencial_pedido = :PEDIDO"));
        for (auto it = valores.begin(); it != valores.end(); ++it)
            atualiza.ParamByName(it.key())->SetAsVariant(it.value());
        atualiza.ExecSQL();
        if (atualiza.RowsAffected() == 0)
            Executa(QStringLiteral("INSERT INTO erp_ven.boletim_pedido_refaturado /*PRG# 8321*/"
                                   " (id_boletim_pedido_refaturado, id_boletim_ocorrencia_dev, sequencial_romaneio,"
                                   " sequencial_pedido) VALUES (nextval('erp_ven.sq_boletim_pedido_refaturado'), :BOLETIM,"
                                   " :ROMANEIO, :PEDIDO)"),
                    valores);
        transacao.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw Exception(U("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r")
                        + QString::fromUtf8(e.what()));
    }
}

void DesfazPedidoRefaturamento(TContextoRefaturamento &contexto, qint64 sequencialPedido)
{
    {
        TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        if (!contexto.Flag && contexto.Boletim && contexto.Boletim->Active())
            Executa(QStringLiteral("UPDATE erp_ven.boletim_ocorrencia_dev /*PRG# 8339*/ SET pendente_refaturamento = 0"
                                   " WHERE id_boletim_ocorrencia_dev = :BOLETIM"),
                    {{"BOLETIM", contexto.Boletim->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->Value()}});
        const QVariantMap pedido{{"PEDIDO", sequencialPedido}};
        Executa(QStringLiteral("DELETE FROM erp_ven.boletim_pedido_refaturado /*PRG# 8339*/ WHERE sequencial_pedido = :PEDIDO"),
                pedido);
        Executa(QStringLiteral("UPDATE erp_ven.item_pedido /*PRG# 8339*/ SET expedido = 0, quantidade_expedido = 0,"
                               " quantidade_peso = 0 WHERE sequencial_pedido = :PEDIDO"),
                pedido);
        Executa(QStringLiteral("DELETE FROM erp_ven.item_pedido /*PRG# 8339*/ WHERE sequencial_pedido = :PEDIDO"), pedido);
        Executa(QStringLiteral("DELETE FROM erp_ven.pedido /*PRG# 8339*/ WHERE sequencial_pedido = :PEDIDO"), pedido);
        transacao.Commit();
    }
    AtualizaSituacaoRefaturamento(contexto);
}

void AtualizaSituacaoRefaturamento(TContextoRefaturamento &contexto)
{
    if (!contexto.Boletim || !contexto.Boletim->Active() || contexto.Boletim->IsEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT pendente_refaturamento, CASE WHEN refaturamento = 1 AND pendente_refaturamento = 0 THEN 'SIM'"
        " ELSE 'NÃO' END AS desc_rafaturamento FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :BOLETIM"));
    q.ParamByName("BOLETIM")->SetAsVariant(contexto.Boletim->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->Value());
    q.Open();
    TQuery *b = contexto.Boletim;
    if (!q.IsEmpty() && (b->State() == dsEdit || b->State() == dsInsert)) {
        b->FieldByName("PENDENTE_REFATURAMENTO")->SetAsVariant(q.FieldByName("PENDENTE_REFATURAMENTO")->Value());
        b->FieldByName("DESC_RAFATURAMENTO")->SetAsString(q.FieldByName("DESC_RAFATURAMENTO")->AsString());
    }
}
