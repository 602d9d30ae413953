#include "U_Adiciona_Pedido_Romaneio.h"

#include "U_ClienteInadimplente.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Login_Confirmacao.h"
#include "U_ConsultaClienteSefaz.h"

namespace romaneio {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }


}  // namespace

InclusaoRomaneio ValidaClienteInadimplenteRomaneio(qint64 codigoEmpresa, qint64 codigoCliente)
{
    const pedido::TInclusaoCliente c = pedido::ValidaClienteInadimplente(codigoEmpresa, codigoCliente);
    InclusaoRomaneio r;
    r.permitido = c.permitido;
    r.usuario = c.usuario;
    r.data = c.data;
    return r;
}

RegraMarchant ClassificaMarchant(int quantidadeMarchant, int quantidadeOutros)
{
    if (quantidadeMarchant == 0)
        return RegraMarchant::Todos;
    if (quantidadeOutros > 0)
        return RegraMarchant::SemMarchant;
    return quantidadeMarchant == 1 ? RegraMarchant::SoMarchant : RegraMarchant::Recusa;
}

RegraMarchant ClassificaMarchantCarregamento(int quantidadeMarchant, int quantidadeOutros)
{
    if (quantidadeMarchant == 0)
        return RegraMarchant::Todos;
    return quantidadeMarchant == 1 && quantidadeOutros == 0 ? RegraMarchant::SoMarchant : RegraMarchant::Recusa;
}

qint64 CriaRomaneio(qint64 sequencialPedido)
{
    TQuery p;
    p.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 0231*/ p.codigo_empresa, p.data_emissao, p.sequencial_regiao_venda, c.codigo_objeto_custo,"
        "       coalesce(p.codigo_modalidade_frete, (SELECT pr.frete_padrao FROM erp_ven.parametros pr"
        "                                              WHERE pr.codigo_empresa = p.codigo_empresa), 0) AS modalidade"
        "  FROM erp_ven.pedido p"
        "  LEFT JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = p.sequencial_categoria_pedido"
        " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    p.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    p.Open();
    const qint64 chave = ProximoSequencial(QStringLiteral("erp_ven.sq_romaneio"));
    TQuery i;
    i.SQL.SetText(QStringLiteral(
        "INSERT /*PRG# 0231*/ INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,"
        " sequencial_regiao_venda, usuario_visto, expedido, codigo_objeto_custo, codigo_modalidade_frete)"
        " VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, localtimestamp(0), :DATA_SAIDA, :REGIAO, :USUARIO, 0,"
        " :OBJETO_CUSTO, :MODALIDADE)"));
    i.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(chave);
    i.ParamByName("CODIGO_EMPRESA")->SetAsVariant(p.FieldByName("CODIGO_EMPRESA")->AsVariant());
    i.ParamByName("DATA_SAIDA")->SetAsVariant(p.FieldByName("DATA_EMISSAO")->AsVariant());
    i.ParamByName("REGIAO")->SetAsVariant(p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsVariant());
    i.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    i.ParamByName("OBJETO_CUSTO")->SetAsVariant(p.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant());
    i.ParamByName("MODALIDADE")->SetAsVariant(p.FieldByName("MODALIDADE")->AsVariant());
    i.ExecSQL();
    return chave;
}

QList<qint64> IncluiPedidosRomaneio(qint64 sequencialRomaneio, const QList<PedidoRomaneio> &pedidos, std::optional<int> ordemFixa,
                                    const VerificaClienteRomaneio &verifica)
{
    QList<qint64> incluidos;
    TQuery u;
    u.SQL.SetText(QStringLiteral(
        "UPDATE /*PRG# 0231*/ erp_ven.pedido SET sequencial_romaneio = :SEQUENCIAL_ROMANEIO,"
        " usuario_inclusao_romaneio = :USUARIO, data_inclusao_romaneio = :DATA,"
        " ordem_carregamento = coalesce(:ORDEM::integer, ordem_carregamento)"
        " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    for (const PedidoRomaneio &p : pedidos) {
        const InclusaoRomaneio ok = verifica(p.codigoEmpresa, p.codigoCliente);
        if (!ok.permitido)
            continue;
        u.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
        u.ParamByName("USUARIO")->SetAsString(ok.usuario);
        u.ParamByName("DATA")->SetAsDateTime(ok.data);
        if (ordemFixa)
            u.ParamByName("ORDEM")->SetAsInteger(*ordemFixa);
        else
            u.ParamByName("ORDEM")->Clear();
        u.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(p.sequencialPedido);
        u.ExecSQL();
        incluidos << p.sequencialPedido;
    }
    return incluidos;
}

QString ValidaObjetoCustoRomaneio(const QList<qint64> &pedidos, qint64 sequencialRomaneio)
{
    QStringList chaves;
    for (qint64 k : pedidos)
        chaves << QString::number(k);
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO FROM erp_ven.pedido P"
        "  LEFT JOIN erp_ven.categoria_pedido C ON C.sequencial_categoria_pedido = P.sequencial_categoria_pedido"
        " WHERE P.sequencial_pedido = ANY (string_to_array(:PEDIDOS, ',')::bigint[])"
        "   AND NVL(C.CODIGO_OBJETO_CUSTO, 0) <> (SELECT NVL(R.CODIGO_OBJETO_CUSTO, 0) FROM erp_ven.romaneio R"
        "                                         WHERE R.sequencial_romaneio = :SEQUENCIAL_ROMANEIO)"
        " ORDER BY array_position(string_to_array(:PEDIDOS, ',')::bigint[], P.sequencial_pedido) LIMIT 1"));
    q.ParamByName("PEDIDOS")->SetAsString(chaves.join(QLatin1Char(',')));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.Open();
    if (q.IsEmpty())
        return {};
    return U("A categoria do pedido (") + q.FieldByName("SEQUENCIAL_PEDIDO")->AsString()
           + U(") não possui o mesmo objeto de custo do romaneio!");
}

void RenumeraOrdemCarregamento(qint64 sequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "UPDATE erp_ven.pedido p SET ordem_carregamento = o.posicao"
        "  FROM (SELECT sequencial_pedido, row_number() OVER (ORDER BY CASE WHEN coalesce(ordem_carregamento, 0) = 0"
        "               THEN 9999 ELSE ordem_carregamento END, numero_pedido, data_emissao, sequencial_pedido) AS posicao"
        "          FROM erp_ven.pedido WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO) o"
        " WHERE p.sequencial_pedido = o.sequencial_pedido"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.ExecSQL();
}

bool RemovePedidosRomaneio(qint64 sequencialRomaneio, const QList<qint64> &pedidos)
{
    if (pedidos.isEmpty()) {
        MessageDlg(U("Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"), mtError, {mbOK});
        return false;
    }
    QStringList chaves;
    for (qint64 k : pedidos)
        chaves << QString::number(k);
    TQuery f;
    f.SQL.SetText(QStringLiteral(
        "SELECT sequencial_pedido FROM erp_ven.pedido WHERE sequencial_pedido = ANY (string_to_array(:PEDIDOS, ',')::bigint[])"
        "   AND situacao = 'F' ORDER BY array_position(string_to_array(:PEDIDOS, ',')::bigint[], sequencial_pedido) LIMIT 1"));
    f.ParamByName("PEDIDOS")->SetAsString(chaves.join(QLatin1Char(',')));
    f.Open();
    if (!f.IsEmpty()) {
        MessageDlg(U("Operação não Permitida! O Pedido (") + f.FieldByName("SEQUENCIAL_PEDIDO")->AsString() + U("), está Faturado!"),
                   mtError, {mbOK});
        return false;
    }
    TQuery u;
    u.SQL.SetText(QStringLiteral(
        "UPDATE /*PRG# 0231*/ erp_ven.pedido SET sequencial_romaneio = NULL, ordem_carregamento = 0"
        " WHERE sequencial_pedido = ANY (string_to_array(:PEDIDOS, ',')::bigint[]) AND sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    u.ParamByName("PEDIDOS")->SetAsString(chaves.join(QLatin1Char(',')));
    u.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    u.ExecSQL();
    RenumeraOrdemCarregamento(sequencialRomaneio);
    TQuery d;
    d.SQL.SetText(QStringLiteral(
        "DELETE /*PRG# 0231*/ FROM erp_ven.romaneio r"
        " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.pedido WHERE sequencial_romaneio = r.sequencial_romaneio)"
        "   AND usuario_visto = :USUARIO AND r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    d.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    d.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    d.ExecSQL();
    return true;
}

RoteirizacaoRomaneio VerificaRoteirizacao(qint64 sequencialRomaneio)
{
    RoteirizacaoRomaneio r;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_ven.pedido p JOIN erp_ven.pedido_integracao i"
        "                            ON i.sequencial_pedido = p.sequencial_pedido"
        "                         WHERE p.sequencial_romaneio = r.sequencial_romaneio"
        "                           AND coalesce(i.situacao_integracao, 'P') IN ('E', 'R')) THEN 1 ELSE 0 END AS possui_roteirizacao,"
        "       CASE pa.layout_exportacao_dados WHEN 1 THEN 'Roteirizador' WHEN 2 THEN 'Roteirizador Visilog'"
        "                                       WHEN 3 THEN 'Pathfind' END AS roteirizador,"
        "       coalesce((SELECT f.permite_alterar_rom_integrado FROM erp_rh.funcionario f"
        "                  WHERE f.username = upper(session_user) ORDER BY f.codigo_funcionario LIMIT 1), 0) AS permite"
        "  FROM erp_ven.romaneio r LEFT JOIN erp_ven.parametros pa ON pa.codigo_empresa = r.codigo_empresa"
        " WHERE r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
    q.Open();
    if (q.IsEmpty())
        return r;
    r.integrado = q.FieldByName("POSSUI_ROTEIRIZACAO")->AsInteger() == 1;
    r.roteirizador = q.FieldByName("ROTEIRIZADOR")->AsString();
    r.permiteAlterar = q.FieldByName("PERMITE")->AsInteger() == 1;
    return r;
}

bool VerificaPermissaoRoteirizacao(qint64 sequencialRomaneio)
{
    const RoteirizacaoRomaneio r = VerificaRoteirizacao(sequencialRomaneio);
    if (!r.bloqueia())
        return true;
    MessageDlg(U("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no ") + r.roteirizador
                   + U("! Verifique!"),
               mtWarning, {mbOK});
    return false;
}

bool ConsultaClientesSefazExpedicao(qint64 sequencialRomaneio, QObject *owner)
{
    // Created whole (its OnCreate run) before it may show; it shows only when an order of the load
    // list is to be looked up.
    QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> consulta = CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(owner);
    struct Libera {
        QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> &f;
        ~Libera()
        {
            if (f)
                f->Free();
        }
    } libera{consulta};
    consulta->gerenciaConsultaClienteSefaz(double(sequencialRomaneio));
    if (consulta->bloqueado) {
        MessageDlg(U("OPERAÇÃO NÃO PERMITIDA! O Romaneio (%1) possui Cliente(s) Bloqueado(s). \n").arg(sequencialRomaneio)
                       + consulta->sMsg,
                   mtError, {mbOK});
        return false;
    }
    if (consulta->qtdeNaoConsultado > 0) {
        if (MessageDlg(U("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            return false;
        if (!consulta->validarPedidosSemConsulta())
            return false;
    }
    return true;
}

bool EnviaExpedicao(qint64 sequencialRomaneio, qint64 codigoEmpresa, const QString &observacoes)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope t(db);
    TQuery p;
    p.SQL.SetText(QStringLiteral(" select /*PRG# 0231*/ utiliza_ordem_entrega \n   from erp_ven.parametros  \n"
                                 "  where codigo_empresa = :codigo_empresa "));
    p.ParamByName("codigo_empresa")->SetAsLargeInt(codigoEmpresa);
    p.Open();
    if (p.IsEmpty()) {
        t.Rollback();
        MessageDlg(U("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. "), mtWarning, {mbOK});
        return false;
    }
    if (p.FieldByName("UTILIZA_ORDEM_ENTREGA")->AsInteger() == 1) {
        TQuery inverte;
        inverte.SQL.SetText(QStringLiteral(
            "UPDATE erp_ven.pedido p SET ordem_carregamento = o.posicao"
            "  FROM (SELECT sequencial_pedido, row_number() OVER (ORDER BY ordem_carregamento DESC, sequencial_pedido DESC) AS posicao"
            "          FROM erp_ven.pedido WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO) o"
            " WHERE p.sequencial_pedido = o.sequencial_pedido"));
        inverte.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(sequencialRomaneio);
        inverte.ExecSQL();
    }
    TQuery u;
    u.SQL.SetText(QStringLiteral(" update /*PRG# 0231*/ erp_ven.romaneio set expedido = 1, \n   observacoes = :observacoes \n"
                                 " where sequencial_romaneio = :romaneio"));
    u.ParamByName("observacoes")->SetAsString(observacoes);
    u.ParamByName("romaneio")->SetAsLargeInt(sequencialRomaneio);
    u.ExecSQL();
    t.Commit();
    return true;
}

bool VoltaParaExpedicao(qint64 sequencialPedido)
{
    TQuery s;
    s.SQL.SetText(QStringLiteral("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    s.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    s.Open();
    if (s.FieldByName("SITUACAO")->AsString() == QStringLiteral("F")) {
        MessageDlg(U("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"), mtInformation,
                   {mbOK});
        return false;
    }
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE /*PRG #7843*/ erp_ven.pedido SET expedido = 0 WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    u.ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(sequencialPedido);
    u.ExecSQL();
    return true;
}

}  // namespace romaneio
