#include "U_BoletoWebApiPlugBoleto.h"

#include "Bancos.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_PlugBoletoTitulos.h"
#include "DateTime.h"
#include "U_ERP_Sessao.h"

namespace plugboleto {

namespace {
// The boleto data row of a title. :OPCAO_VALOR 0 the title's value, 1 its open value (now for a
// national-currency title, else at :DATA_BASE), 2 its updated value at :DATA_BASE, which is then
// the due date. The account is the title's own, else the bank's default one; the invoice and
// order are those of the title's first relation row. The payer's address is the client's billing
// address when its billing street is filled, else the main one, its town and state those of that
// address's postal code (the client's typed ones when the code is not registered); the e-mail is
// the company's finance address, the payment agreement the title account's, the print type the
// bank's default account's (0 when unset) and COMPLEMENTO the complement of the client's
// collection instruction.
// VALOR is read as a float so that the amount member is always written.
const char *const kParametros =
    "SELECT x.*, round(x.valor::numeric * coalesce(x.desconto, 0) / 100, 2) AS valor_desconto,"
    "       to_char(x.vencimento_base, 'DDD') || right(to_char(x.vencimento_base, 'YYYY'), 1) AS vencimento_juliano"
    "  FROM ("
    "SELECT t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo_banco, t.desconto, t.data_desconto,"
    "       t.mora_diaria, t.seq_conta_correspondente, t.banco_correspondente, t.id_integracao_plugboleto,"
    "       t.codigo_empresa_local AS empresa_local,"
    "       CASE b.numero_documento_boleto WHEN 'P' THEN coalesce(p.numero_pedido::text, t.numero_titulo)"
    "                                      WHEN 'N' THEN coalesce(ns.numero_nota::text, t.numero_titulo)"
    "                                      ELSE t.numero_titulo END AS numero_titulo,"
    "       CASE b.numero_documento_boleto WHEN 'P' THEN coalesce(p.numero_pedido::text, t.numero_titulo)"
    "                                      WHEN 'N' THEN coalesce(ns.numero_nota::text, t.numero_titulo)"
    "                                      ELSE t.numero_titulo END AS numero_documento,"
    "       CASE WHEN CAST(:OPCAO_VALOR AS integer) = 2 THEN CAST(:DATA_BASE AS timestamp)::date"
    "            WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)"
    "            ELSE t.data_vencimento END AS data_vencimento,"
    "       CASE WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)"
    "            ELSE t.data_vencimento END AS vencimento_base,"
    "       to_char(CASE WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(t.data_vencimento_original, t.data_vencimento)"
    "                    ELSE t.data_vencimento END, 'DDMMYY') AS data_vencimento_hsbc,"
    "       coalesce(CASE CAST(:OPCAO_VALOR AS integer)"
    "                  WHEN 0 THEN t.valor"
    "                  WHEN 1 THEN erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber,"
    "                                CASE WHEN coalesce(t.codigo_indice, 1) = 1 THEN localtimestamp(0)"
    "                                     ELSE CAST(:DATA_BASE AS timestamp) END)"
    "                  ELSE erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, CAST(:DATA_BASE AS timestamp))"
    "                END, 0)::double precision AS valor,"
    "       t.codigo_empresa, cl.codigo_cliente, cl.razao_social, cl.razao_social AS nome_cliente,"
    "       cl.tipo_pessoa AS tipo_inscricao,"
    "       regexp_replace(coalesce(cl.cgc, ''), '[./-]', '', 'g') AS cnpj_cliente,"
    "       concat_ws(' - ', concat_ws(', ', nullif(trim(cl.endereco), ''), nullif(trim(cl.numero), '')), nullif(trim(cl.bairro), ''))"
    "         AS endereco_bairro_cliente,"
    "       'CEP: ' || coalesce(CASE WHEN sc.cobranca THEN cl.cep_cobranca ELSE cl.cep END, '') || ' - '"
    "         || coalesce(CASE WHEN sc.cobranca THEN cl.cidade_cobranca ELSE cl.cidade END, '') AS cep_cidade_cliente,"
    "       CASE WHEN sc.cobranca THEN cl.endereco_cobranca ELSE cl.endereco END AS endereco,"
    "       CASE WHEN sc.cobranca THEN cl.numero_cobranca ELSE cl.numero END AS endereco_numero_plugboleto,"
    "       CASE WHEN sc.cobranca THEN cl.bairro_cobranca ELSE cl.bairro END AS bairro,"
    "       regexp_replace(coalesce(CASE WHEN sc.cobranca THEN cl.cep_cobranca ELSE cl.cep END, ''), '[^0-9]', '', 'g') AS cep,"
    "       coalesce(cic.descricao, CASE WHEN sc.cobranca THEN cl.cidade_cobranca ELSE cl.cidade END) AS cidade,"
    "       coalesce(cic.uf, CASE WHEN sc.cobranca THEN cl.uf_cobranca ELSE cl.uf END) AS uf,"
    "       (SELECT ic.complemento FROM erp_fin.instrucao_cliente ic WHERE ic.codigo_cliente = t.codigo_cliente"
    "         ORDER BY ic.sequencial_instrucao_cliente LIMIT 1) AS complemento,"
    "       'Brasil' AS sacadoenderecopais,"
    "       p.codigo_representante,"
    "       cl.codigo_cliente || '/' || coalesce(p.codigo_representante::text, '') AS codigo_cliente_representante,"
    "       e.cnpj, e.razao_social AS nome_empresa, e.email_financeiro,"
    "       concat_ws(' - ', nullif(ea.cep, ''), nullif(ea.cidade, ''), nullif(ea.uf, '')) AS complemento_cedente,"
    "       ec.id_especie_cobranca, ec.multa, ec.codigo_carteira AS carteira, ec.valor_minimo_parcela AS valor_minimo_boleto,"
    "       coalesce(ec.nao_emite_boleto_faturamento, 0) AS nao_emite_boleto_faturamento,"
    "       coalesce(ec.percentual_mora_diaria, 0) / 100 AS mora,"
    "       coalesce(ec.cobranca_registrada, 1) AS cobranca_registrada, 4 AS tipo_identificador_boleto,"
    "       ' '::varchar AS instrucao, ' '::varchar AS observacao_especie,"
    "       ca.dias_protesto, ca.especie_boleto, ca.carteira_impressao, coalesce(ca.tipo_cobranca, 0) AS tipo_cobranca_carteira,"
    "       b.codigo_banco,"
    "       CASE WHEN t.seq_conta_correspondente IS NOT NULL THEN bcor.local_pagamento ELSE b.local_pagamento END AS local_pagamento,"
    "       cc.sequencial_conta_corrente AS seq_conta_corrente_default, cc.numero_conta AS conta_corrente_default,"
    "       cc.digito AS digito_conta_corrente_default, cc.id_tipo_conta AS tipo_conta, cc.aceite_cobranca, cc.nome AS nome_cedente,"
    "       cc.imprime_endereco_cedente, cc.uso_banco_cobranca, cc.nosso_numero_regra_padrao, cc.codigo_empresa_banco,"
    "       cc.identificacao_empresa_cobranca, cc.linha_digitavel_recib_pagador, coalesce(cc.cip, '000') AS cip,"
    "       cc.codigo_cedente, cc.digito_cedente,"
    "       CASE WHEN coalesce(cc.imprime_endereco_cedente, 0) = 1"
    "            THEN coalesce(cc.endereco, '') || ',' || coalesce(cc.numero, '') || ' - ' || coalesce(cc.bairro, '') || ' - '"
    "                 || coalesce(cc.cidade, '') || ' - ' || coalesce(cc.uf, '') || ' - CEP: ' || coalesce(cc.cep, '')"
    "            ELSE concat_ws(' - ', nullif(ea.endereco, ''), nullif(ea.bairro, ''), nullif(ea.cidade, ''), nullif(ea.uf, ''))"
    "                 || CASE WHEN coalesce(ea.cep, '') <> '' THEN ' - CEP: ' || ea.cep ELSE '' END"
    "       END AS endereco_cedente,"
    "       CASE WHEN ccor.sequencial_conta_corrente IS NOT NULL THEN ccor.imprime_sacador_avalista ELSE cc.imprime_sacador_avalista END"
    "         AS imprime_sacador_avalista,"
    "       CASE WHEN ccor.sequencial_conta_corrente IS NOT NULL THEN ccor.sacador_avalista ELSE cc.sacador_avalista END"
    "         AS sacador_avalista,"
    "       coalesce(CASE WHEN ccor.sequencial_conta_corrente IS NOT NULL THEN ccor.boleto_responsabilidade"
    "                     ELSE cc.boleto_responsabilidade END, 'B') AS boleto_responsabilidade,"
    "       coalesce(cb.tipo_impressao_plugboleto, 0) AS tipo_impressao_plugboleto, ct.codigo_convenio_pagamento,"
    "       cc.tipo_remessa,"
    "       CASE WHEN coalesce(cc.utiliza_observacao_boleto, 0) = 1 THEN cc.observacao_boleto"
    "            ELSE b.observacao_boleto END AS observacao_boleto,"
    "       ns.numero_nota AS nota_saida, ns.sequencial_nota_saida,"
    "       CASE WHEN t.codigo_banco = 756 THEN '001' ELSE lpad(greatest(coalesce(rel.parcela, 1), 1)::text, 3, '0') END AS parcela,"
    "       coalesce((SELECT sum(coalesce(nullif(replace(replace(it.complemento, ' ', ''), ',', '.'), ''), '0')::numeric)"
    "                   FROM erp_fin.instrucao_titulo it"
    "                   JOIN erp_fin.instrucao_cobranca ic ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
    "                  WHERE it.sequencial_titulo_receber = t.sequencial_titulo_receber"
    "                    AND ic.campo_modificacao = 'A' AND ic.tipo_complemento = 'N'"
    "                    AND it.complemento ~ '^[[:space:]]*[0-9]+([.,][0-9]+)?[[:space:]]*$'), 0)::double precision"
    "         AS desconto_abatimento,"
    "       round(coalesce(t.valor, 0) * coalesce(t.multa, 0) / 100, 2) AS valor_multa"
    "  FROM erp_fin.titulo_receber t"
    "  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
    "  CROSS JOIN LATERAL (SELECT nullif(trim(cl.endereco_cobranca), '') IS NOT NULL AS cobranca) sc"
    "  LEFT JOIN erp_fin.cep cepc ON cepc.cep = CASE WHEN sc.cobranca THEN cl.cep_cobranca ELSE cl.cep END"
    "  LEFT JOIN erp_fin.cidade cic ON cic.id_cidade = cepc.codigo_cidade"
    "  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
    "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca"
    "  LEFT JOIN erp_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira"
    "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco"
    "  LEFT JOIN erp_fin.conta_corrente cc"
    "         ON cc.sequencial_conta_corrente = coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente)"
    "  LEFT JOIN erp_fin.conta_corrente ct ON ct.sequencial_conta_corrente = t.sequencial_conta_corrente"
    "  LEFT JOIN erp_fin.conta_corrente cb ON cb.sequencial_conta_corrente = b.sequencial_conta_corrente"
    "  LEFT JOIN erp_fis.empresa ea ON ea.codigo_empresa = coalesce(ct.codigo_empresa, t.codigo_empresa)"
    "  LEFT JOIN erp_fin.conta_corrente ccor ON ccor.sequencial_conta_corrente = t.seq_conta_correspondente"
    "  LEFT JOIN erp_fin.banco bcor ON bcor.codigo_banco = ccor.codigo_banco"
    "  LEFT JOIN LATERAL (SELECT r.sequencial_nota_saida, r.sequencial_pedido,"
    "                            (SELECT count(*) FROM erp_fin.relacionamento_titulo_receber r2"
    "                              WHERE r2.sequencial_nota_saida = r.sequencial_nota_saida"
    "                                AND r2.sequencial_titulo_receber <= r.sequencial_titulo_receber) AS parcela"
    "                       FROM erp_fin.relacionamento_titulo_receber r"
    "                      WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber"
    "                      ORDER BY r.id_relacionamento_titulo_receb NULLS LAST LIMIT 1) rel ON true"
    "  LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = coalesce(rel.sequencial_nota_saida, t.sequencial_nota_saida)"
    "  LEFT JOIN erp_ven.pedido p ON p.sequencial_pedido = coalesce(rel.sequencial_pedido, ns.sequencial_pedido)"
    " WHERE t.sequencial_titulo_receber = :TITULO AND t.data_baixa IS NULL) x";

QString Texto(const QString &s, const QString &padrao) { return s.trimmed().isEmpty() ? padrao : s; }

// Draws the title's our-number in a transaction of its own (a savepoint inside the caller's);
// a failure is rolled back and reported: the service must not get a boleto without one.
void GeraNossoNumero(qint64 titulo)
{
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    try {
        db->StartTransaction();
        TQuery q(QStringLiteral("Q_GeraNossoNumeroPlugBoleto"));
        q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(:TITULO)"));
        q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        q.Open();
        db->Commit();
    } catch (const std::exception &e) {
        if (db->TransactionLevel() > 0)
            db->Rollback();
        throw Exception(QStringLiteral("Nosso número do título %1 não gerado: %2").arg(titulo).arg(QString::fromUtf8(e.what())));
    }
}
}  // namespace

TLinhaDados LeParametrosPlugBoleto(qint64 titulo, int opcaoValor, const QDateTime &dataBase)
{
    TQuery q(QStringLiteral("Q_ParametrosPlugBoleto"));
    q.SQL.SetText(QString::fromLatin1(kParametros));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    q.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(opcaoValor);
    q.ParamByName(QStringLiteral("DATA_BASE"))->SetAsDateTime(dataBase.isValid() ? QDateTimeToDateTime(dataBase)
                                                                                 : DataHoraServidor());
    q.Open();
    if (q.IsEmpty())
        return {};
    TLinhaDados linha = LinhaDoDataSet(q);
    // The map's key of the country member is spelled in mixed case.
    linha.Define(QStringLiteral("SacadoEnderecoPais"), QStringLiteral("Brasil"));
    return linha;
}

TBoletoWebApiPlugBoleto::TBoletoWebApiPlugBoleto(Fabrica fabrica) : m_fabrica(std::move(fabrica)) {}

TClientePlugBoleto TBoletoWebApiPlugBoleto::Cliente() const
{
    return m_fabrica ? m_fabrica() : CriaClienteHttpPlugBoleto();
}

void TBoletoWebApiPlugBoleto::Registra(qint64 titulo) { RegistraComOpcoes(titulo, {}); }

void TBoletoWebApiPlugBoleto::RegistraComOpcoes(qint64 titulo, const erp::boleto::TOpcoesBoletoWebApi &opcoes)
{
    TLinhaDados linha = LeParametrosPlugBoleto(titulo, opcoes.OpcaoValor, opcoes.DataBase);
    if (!linha.Tem(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
        throw Exception(QStringLiteral("Título não encontrado ou já baixado"));
    if (erp::boleto::NossoNumeroVazio(linha.Texto(QStringLiteral("NUMERO_TITULO_BANCO")))) {
        GeraNossoNumero(titulo);
        linha = LeParametrosPlugBoleto(titulo, opcoes.OpcaoValor, opcoes.DataBase);
        if (erp::boleto::NossoNumeroVazio(linha.Texto(QStringLiteral("NUMERO_TITULO_BANCO"))))
            throw Exception(QStringLiteral("Nosso número do título %1 não gerado").arg(titulo));
    }
    const TClientePlugBoleto cliente = Cliente();

    if (linha.Texto(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).trimmed().isEmpty()) {
        TTituloInclusao t;
        t.linha = linha;
        t.observacao = linha.Texto(QStringLiteral("OBSERVACAO_BOLETO"));
        t.valores.numeroNota = {};
        t.valores.codigoCliente = linha.Texto(QStringLiteral("CODIGO_CLIENTE"));
        const TResultadoInclusao r = IncluiBoletosPlugBoleto(cliente, {t}, false);
        GravaIdsIncluidos(r);
        if (r.boletos.isEmpty())
            throw Exception(QStringLiteral("O boleto não foi incluído pela API de boletos."));
        const TInclusaoBoleto &b = r.boletos.first();
        if (b.situacao != TSituacaoInclusao::Incluido && b.situacao != TSituacaoInclusao::JaRegistrado) {
            QString motivo = Texto(b.aviso, r.erros.join(QLatin1Char(' ')));
            motivo = Texto(motivo, b.resposta);
            throw Exception(QStringLiteral("O boleto não foi incluído pela API de boletos: %1").arg(motivo.trimmed()));
        }
        if (b.situacao == TSituacaoInclusao::Incluido)
            linha.Define(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"), b.idIntegracao);
    }

    // The PDF of the registered boleto, stored on the title as the boleto dialog does.
    TBoletoRequisicao req;
    req.titulo = titulo;
    req.valor = linha.Valor(QStringLiteral("VALOR")).toDouble();
    req.idIntegracao = linha.Texto(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    req.linha = linha;
    const TResultadoConsulta c = ConsultaBoletosPlugBoleto(cliente, {req});
    if (c.falha)
        throw Exception(QStringLiteral("%1 %2").arg(c.aviso, c.motivo).trimmed());
    ArmazenaBoletos(c, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), opcoes.Justificativa);
}

QByteArray TBoletoWebApiPlugBoleto::Pdf(qint64 titulo)
{
    auto guardado = [titulo]() -> QByteArray {
        TQuery q(QStringLiteral("Q_PdfPlugBoleto"));
        q.SQL.SetText(QStringLiteral("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto"
                                     " WHERE sequencial_titulo_receber = :TITULO ORDER BY data_criacao DESC, id_titulo_receber_boleto DESC LIMIT 1"));
        q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        q.Open();
        return q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->AsVariant().toByteArray();
    };
    QByteArray pdf = guardado();
    if (pdf.isEmpty()) {
        Registra(titulo);
        pdf = guardado();
    }
    if (pdf.isEmpty())
        throw Exception(QStringLiteral("A API de boletos não devolveu o PDF do boleto."));
    return pdf;
}

void InstalaBoletoWebApiPlugBoleto()
{
    static TBoletoWebApiPlugBoleto api;
    erp::boleto::DefineBoletoWebApi(&api);
}

}  // namespace plugboleto
