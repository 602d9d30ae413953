#include "U_PlugBoletoSincronizacao.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QDateTime>

namespace plugboleto {

namespace {

void Executa(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(QStringLiteral("Q_PlugBoletoSync"));
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.ExecSQL();
}

}  // namespace

void TServicosPlugBoleto::SincronizaConta(qint64 registro)
{
    TQuery q(QStringLiteral("TConvenioConta"));
    q.SQL.SetText(QStringLiteral(
        "SELECT pc.sequencial_conta_corrente, pc.id_especie_cobranca, pc.codigo_carteira, pc.layout_remessa,"
        " ec.descricao AS descricao_especie, ec.id_convenio_plugboleto,"
        " cc.codigo_banco, cc.numero_conta, cc.codigo_agencia, ag.digito_agencia, cc.digito, cc.codigo_cedente,"
        " cc.codigo_empresa, cc.id_conta_plugboleto"
        " FROM erp_fin.parametros_cobranca pc"
        " JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = pc.sequencial_conta_corrente"
        " LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = pc.id_especie_cobranca"
        " LEFT JOIN erp_fin.agencia ag ON ag.codigo_banco = cc.codigo_banco AND ag.codigo_agencia = cc.codigo_agencia"
        " WHERE pc.sequencial_parametro_cobranca = :REGISTRO"));
    q.ParamByName(QStringLiteral("REGISTRO"))->SetAsLargeInt(registro);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Parâmetro de cobrança %1 não encontrado.").arg(registro));
    auto v = [&q](const char *c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    const qint64 conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt();
    const QString especie = v("ID_ESPECIE_COBRANCA");
    if (especie.isEmpty())
        throw Exception(QStringLiteral("O parâmetro de cobrança não tem espécie de cobrança para sincronizar o convênio."));

    const TClientePlugBoleto cliente(Configuracao());
    const TContaPlugBoleto dadosConta{v("CODIGO_BANCO"), v("NUMERO_CONTA"), v("CODIGO_AGENCIA"), v("DIGITO_AGENCIA"),
                                      v("DIGITO"),       v("CODIGO_CEDENTE"), v("CODIGO_EMPRESA")};
    const QString idContaAntes = v("ID_CONTA_PLUGBOLETO").trimmed();
    const TRegistroPlugBoleto rConta = RegistraConta(cliente, dadosConta, idContaAntes);
    if (idContaAntes.isEmpty()) {
        Executa(QStringLiteral("UPDATE erp_fin.conta_corrente SET id_conta_plugboleto = :ID WHERE sequencial_conta_corrente = :CONTA"),
                {{QStringLiteral("ID"), rConta.id}, {QStringLiteral("CONTA"), conta}});
    }
    Executa(QStringLiteral("UPDATE erp_fin.parametros_cobranca SET id_conta_plugboleto = :ID WHERE sequencial_parametro_cobranca = :REGISTRO"),
            {{QStringLiteral("ID"), rConta.id}, {QStringLiteral("REGISTRO"), registro}});

    // No remittance has a number yet when an account is synchronised for its homologation: the
    // agreement goes without one and the service starts its own count.
    const TConvenioPlugBoleto dadosConvenio{especie, v("DESCRICAO_ESPECIE"), v("CODIGO_CARTEIRA"),
                                            q.FieldByName(QStringLiteral("LAYOUT_REMESSA"))->AsInteger(), QString(),
                                            rConta.id.toLongLong()};
    const QString idConvenioAntes = v("ID_CONVENIO_PLUGBOLETO").trimmed();
    const TRegistroPlugBoleto rConvenio = RegistraConvenio(cliente, dadosConvenio, idConvenioAntes);
    if (idConvenioAntes.isEmpty()) {
        Executa(QStringLiteral("UPDATE erp_fin.especie_cobranca SET id_convenio_plugboleto = :ID WHERE id_especie_cobranca = :ESPECIE"),
                {{QStringLiteral("ID"), rConvenio.id}, {QStringLiteral("ESPECIE"), especie.toLongLong()}});
    }
    Executa(QStringLiteral(
                "UPDATE erp_fin.parametros_cobranca SET id_convenio_plugboleto = :ID, usuario_sincronizacao = :USUARIO,"
                " data_sincronizacao = :DATA, nome_arquivo_sync = :NOME, arquivo_sync = :TEXTO"
                " WHERE sequencial_parametro_cobranca = :REGISTRO"),
            {{QStringLiteral("ID"), rConvenio.id},
             {QStringLiteral("USUARIO"), UsuarioAtual()},
             {QStringLiteral("DATA"), DateTimeToQDateTime(Now())},
             {QStringLiteral("NOME"), QStringLiteral("arq_json_sincronizacao.txt_%1").arg(registro)},
             {QStringLiteral("TEXTO"), TextoSincronizacao(rConta, rConvenio)},
             {QStringLiteral("REGISTRO"), registro}});
    ShowMessage(QStringLiteral("Dados Sincronizados com Sucesso!"));
}

void InstalaServicosPlugBoleto() { InstalaHomologacaoServicos(std::make_unique<TServicosPlugBoleto>()); }

}  // namespace plugboleto
