#include "U_ValidacaoHomologacaoBoleto.h"

#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Embaralha.h"

namespace erp::boleto {

namespace {

const char *const kRotulos[kCamposChaveHomologacao] = {
    "Número Documento", "Impressão Vencimento", "Complemento Cedente", "Valor Mínimo Boleto",
    "Não Imprimir/Enviar Boleto no Faturamento", "Taxa Adicional", "Mora Diária", "Local Pagamento", "Carteira",
    "Carteira Boleto", "Espécie Boleto", "Nome Cedente", "Imprime Endereço Cedente", "Endereço Cedente",
    "Imprime Sacador Avalista", "Uso Banco", "Imprime Dígito Verificador", "Seguir Regra Padrão para o Nosso Número",
    "Aceite", "Código Cedente Formatado", "Código Cedente", "Dígito Cedente", "Código Empresa Banco",
    "Identificação Empresa", "Sequencial Conta Corrente Default", "Conta Corrente Default",
    "Dígito Conta Corrente Default", "Tipo Conta", "Multa", "Tipo Identificador Boleto", "Cobrança Registrada",
    "Tipo Cobrança", "CIP", "Responsabilidade Boleto", "Dias Protesto", "Convênio Pagamento",
    "Imprime Linha Digitável no Recibo do Pagador", "Operação DAYCOVAL", "Código Cedente DAYCOVAL",
    "Dígito Cedente DAYCOVAL", "Nome Beneficiário", "Imprime Comprovante Entrega", "Observação", "Posto Agência",
    "Conta Correspondente", "Banco Correspondente", "Agencia Default", "Dígito Agência Default",
    "Agência Correspondente", "Dígito Agência Correspondente", "Conta Correspondente",
    "Dígito Conta Correspondente", "Desconto Abatimento Boleto", "Início Faixa", "Fim Faixa",
    "Prefixo/Código Convenio", "Quantidade para Aviso", "Exibir Aviso de Término da Faixa"};

QStringList campos(QString chave)
{
    chave.remove(QLatin1Char('\r'));
    chave.remove(QLatin1Char('\n'));
    return chave.split(QLatin1Char('|'));
}

void insereDivergencia(qint64 conta, qint64 especie, qint64 titulo, const QString &campo, const QString &antigo,
                       const QString &novo)
{
    TQuery q;
    q.SQL.Add(QStringLiteral("INSERT INTO erp_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
                             "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) "
                             "VALUES (:conta, :especie, :titulo, :campo, :antigo, :novo)"));
    q.ParamByName(QStringLiteral("conta"))->SetAsFloat(double(conta));
    q.ParamByName(QStringLiteral("especie"))->SetAsFloat(double(especie));
    q.ParamByName(QStringLiteral("titulo"))->SetAsFloat(double(titulo));
    q.ParamByName(QStringLiteral("campo"))->SetAsString(campo);
    q.ParamByName(QStringLiteral("antigo"))->SetAsString(antigo);
    q.ParamByName(QStringLiteral("novo"))->SetAsString(novo);
    q.ExecSQL();
}

}  // namespace

QString RotuloCampoHomologacao(int i)
{
    return i >= 0 && i < kCamposChaveHomologacao ? QString::fromUtf8(kRotulos[i]) : QString();
}

QString MontaChaveHomologacaoBoleto(const QStringList &valores)
{
    return valores.join(QLatin1Char('|'));
}

TVerificacaoHomologacao ValidaHomologacaoBoleto(qint64 titulo, qint64 conta, qint64 especie, const QString &chaveAtual)
{
    TVerificacaoHomologacao r;
    TQuery apaga;
    apaga.SQL.Add(QStringLiteral("DELETE FROM erp_fin.divergencia_homologacao_boleto WHERE usuario = upper(session_user)"));
    apaga.ExecSQL();

    TQuery h;
    h.SQL.Add(QStringLiteral("SELECT id_homologacao_boleto, homologado, chave_boleto, versao_chave_boleto "
                             "FROM erp_fin.homologacao_boleto WHERE id_especie_cobranca = :especie "
                             "AND sequencial_conta_corrente = :conta"));
    h.ParamByName(QStringLiteral("especie"))->SetAsFloat(double(especie));
    h.ParamByName(QStringLiteral("conta"))->SetAsFloat(double(conta));
    h.Open();
    if (h.Eof())
        return r;
    r.ComRegistro = true;
    const double id = h.FieldByName(QStringLiteral("id_homologacao_boleto"))->AsFloat();
    const QString homologado = h.FieldByName(QStringLiteral("homologado"))->AsString();
    QString versao = h.FieldByName(QStringLiteral("versao_chave_boleto"))->AsString();
    if (versao.isEmpty() || versao == QStringLiteral("0"))
        versao = QStringLiteral("1");
    const QString atual = versao == QStringLiteral("1") ? chaveAtual : QString();

    if (homologado.isEmpty() || homologado == QStringLiteral("0")) {
        TQuery up;
        up.SQL.Add(QStringLiteral("UPDATE erp_fin.homologacao_boleto SET chave_boleto = :chave, "
                                  "data_chave_boleto = localtimestamp(0), usuario_chave_boleto = upper(session_user), "
                                  "versao_chave_boleto = :versao, homologado = coalesce(homologado, 0) "
                                  "WHERE id_homologacao_boleto = :id"));
        up.ParamByName(QStringLiteral("chave"))->SetAsString(atual.isEmpty() ? QString() : EmbaralhaTexto(QStringLiteral("E"), atual));
        bool ok = false;
        const int v = versao.toInt(&ok);
        up.ParamByName(QStringLiteral("versao"))->SetAsInteger(ok ? v : 1);
        up.ParamByName(QStringLiteral("id"))->SetAsFloat(id);
        up.ExecSQL();
        TQuery hist;
        hist.SQL.Add(QStringLiteral("INSERT INTO erp_fin.historico_homologacao (id_historico_homologacao, "
                                    "sequencial_conta_corrente, id_especie_cobranca, tipo, sequencial_titulo_receber, "
                                    "usuario, data) VALUES (nextval('erp_fin.sq_historico_homologacao'), :conta, "
                                    ":especie, 'B', :titulo, upper(session_user), localtimestamp(0))"));
        hist.ParamByName(QStringLiteral("conta"))->SetAsFloat(double(conta));
        hist.ParamByName(QStringLiteral("especie"))->SetAsFloat(double(especie));
        hist.ParamByName(QStringLiteral("titulo"))->SetAsFloat(double(titulo));
        hist.ExecSQL();
        r.EmHomologacao = true;
        r.Mensagem = QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!");
        return r;
    }
    if (versao != QStringLiteral("1"))
        return r;
    const QString guardada = h.FieldByName(QStringLiteral("chave_boleto"))->AsString();
    const QStringList antigos = campos(guardada.isEmpty() ? QString() : EmbaralhaTexto(QStringLiteral("D"), guardada));
    const QStringList novos = campos(atual);
    // An empty stored key counts as no field at all.
    const int qtdAntigos = guardada.isEmpty() ? 0 : int(antigos.size());
    if (qtdAntigos != novos.size()) {
        insereDivergencia(conta, especie, titulo,
                          QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
                          QString::number(qtdAntigos - 1), QString::number(novos.size() - 1));
        r.Divergencias = 1;
        r.Mensagem = QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!");
        return r;
    }
    for (int i = 0; i < novos.size(); ++i)
        if (antigos.at(i) != novos.at(i)) {
            insereDivergencia(conta, especie, titulo, RotuloCampoHomologacao(i), antigos.at(i), novos.at(i));
            ++r.Divergencias;
        }
    return r;
}

bool ExisteDivergenciaHomologacao()
{
    TQuery q;
    q.SQL.Add(QStringLiteral("SELECT count(*) AS n FROM erp_fin.divergencia_homologacao_boleto WHERE usuario = upper(session_user)"));
    q.Open();
    return q.FieldByName(QStringLiteral("n"))->AsFloat() > 0;
}

}  // namespace erp::boleto
