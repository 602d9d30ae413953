#include "ImportacaoXml.h"

#include "ConsultaChaveSefaz.h"
#include "ConsultaImportacao.h"
#include "VinculosImportacao.h"

#include "CalculoImpostosEntrada.h"
#include "CustoItemEntrada.h"
#include "DateTime.h"
#include "FechamentoNota.h"
#include "PreparedReuse.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_RegraImpostoEntrada.h"
#include "VerificacoesFechamento.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <memory>

namespace erp::entrada::xml {

using namespace consultas;

namespace {

// The insert of an imported item.
const char *const kInsereItem =
    "INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,\n"
    "       codigo_almoxarifado, quantidade, quantidade_und, quantidade_conversao, unidade_entrada, valor_mercadoria,\n"
    "       valor_total, valor_unitario, valor_unitario_item, valor_desconto_item, desconto_nota, despesas_acessorias,\n"
    "       valor_frete, codigo_operacao, situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis,\n"
    "       situacao_tributaria_cofins, valor_ipi, ipi, credita_ipi, aliquota_ipi_nfe, base_calculo_ipi, valor_ipi_nfe,\n"
    "       credita_icms, credita_icms_st, aliquota_icms_nfe, valor_icms_nfe, base_calculo_icms, reducao_icms,\n"
    "       aliquota_reducao_icms_st, base_calculo_icms_st, aliquota_icms_st, valor_icms_st, credita_pis, credita_cofins,\n"
    "       aliquota_pis, aliquota_cofins, aliquota_percentual_pis, aliquota_percentual_cofins, base_calculo_pis,\n"
    "       base_calculo_cofins, valor_pis_nfe, valor_cofins_nfe, base_icms_st_retido, valor_icms_st_retido,\n"
    "       id_parametro_imp_ent_icms, id_parametro_imp_ent_ipi, id_parametro_imp_ent_piscofins, liberado_valor_icms_nfe,\n"
    "       liberado_valor_ipi_nfe, liberado_valor_pis_nfe, liberado_valor_cofins_nfe, liberado_valor_iss,\n"
    "       tributacao_alterada_manual, valor_iss, aliquota_iss, base_calculo_iss, acrescimo_nota, valor_imposto_importacao,\n"
    "       aplicacao_direta, codigo_empresa, sequencial_nota_saida, valor_desoneracao, base_calculo_icms_st_retido,\n"
    "       aliquota_icms_st_retido, valor_seguro, quantidade_caixa)\n"
    "VALUES ";
const char *const kValoresItem =
    "(nextval('erp_mat.sq_item_entrada'), :N, :MATERIAL, :ALMOX, :QTD, :QTD, :QTDCONV, :UNIDADE, :MERCADORIA,\n"
    "        :TOTAL, :UNITARIO, :UNITARIOITEM, :DESCONTO, 0, :DESPESAS, :FRETE, :CFOP, :ICMS, :IPI, :PIS, :PIS,\n"
    "        :VIPI, :AIPI0, :CIPI, :AIPI, :BIPI, :VIPI, :CICMS, :CST, :AICMS, :VICMS, :BICMS, :RED, :RED, :BST, :AST, :VST,\n"
    "        :CPIS, :CPIS, :APIS, :ACOFINS, :APIS, :ACOFINS, :BPIS, :BCOFINS, :VPIS, :VCOFINS, :BRET, :VRET,\n"
    "        :RICMS, :RIPI, :RPIS, :LIB, :LIB, :LIB, :LIB, :LIB, 0, 0, 0, 0, 0, :VII, :APDIRETA, :EMPRESA, :NOTASAIDA,\n"
    "        :VDESON, :BRET, :ARET, :SEGURO, :QCX)";

// The store of material m for company :E: its own when it belongs to the company, else the lowest
// store of the company (or of no company) that keeps it, else its own.
const char *kAlmoxarifadoMaterial =
    "coalesce((SELECT a.codigo_almoxarifado FROM erp_mat.almoxarifado a\n"
    "           WHERE a.codigo_almoxarifado = m.codigo_almoxarifado AND a.codigo_empresa = :E),\n"
    "         (SELECT min(e.codigo_almoxarifado) FROM erp_mat.estoque e\n"
    "            JOIN erp_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado\n"
    "           WHERE e.codigo_material = m.codigo_material AND coalesce(a.codigo_empresa, :E) = :E),\n"
    "         m.codigo_almoxarifado, 0)";

// Codes joined for string_to_array(:X, chr(31)): one statement for many rows.
const QChar kSeparador(0x1f);

Currency cur(Currency c) { return c; }

// a x b / d for amounts of 1/10000, rounded half away from zero at the fourth decimal.
Currency mulDiv(Currency a, Currency b, qint64 d)
{
    const __int128 bruto = static_cast<__int128>(a.raw()) * b.raw();
    const __int128 div = static_cast<__int128>(10000) * d;
    const __int128 r = bruto >= 0 ? (bruto + div / 2) / div : -((-bruto + div / 2) / div);
    return Currency::fromRaw(static_cast<qint64>(r));
}

// To the cent, a half to the even cent.
Currency centavosPar(Currency v) { return Currency::fromCents(v.cents()); }

QString pad3(const QString &s)
{
    QString t = s;
    t.remove(QLatin1Char('.'));
    t = t.trimmed();
    return t.isEmpty() ? t : t.rightJustified(3, QLatin1Char('0'));
}

// A CNPJ or CPF without its punctuation (the alphanumeric CNPJ keeps its letters, in capitals).
QString documento(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}
// The same in SQL, for a column.
QString documentoSql(const char *coluna)
{
    return QStringLiteral("upper(regexp_replace(%1, '[^0-9A-Za-z]', '', 'g'))").arg(QLatin1String(coluna));
}

Currency v(const QString &texto) { return ValorXml(texto); }

// An amount as the user reads it: "19.104,00".
QString valorBr(Currency c)
{
    const qint64 centavos = c.cents();
    const qint64 a = centavos < 0 ? -centavos : centavos;
    QString inteiro = QString::number(a / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (centavos < 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

Currency LinhaImportacao::QuantidadeConvertida() const
{
    if (quantidadeEstoque)
        return *quantidadeEstoque;
    // quantity (1/10000) x factor (1/10000) to 1/1000, a half to the even thousandth.
    const __int128 bruto = static_cast<__int128>(quantidade.raw()) * fator.raw();  // 1/10^8
    const __int128 div = 100000;                                                  // to 1/1000
    __int128 q = bruto / div, r = bruto % div;
    if (r < 0) {
        r = -r;
    }
    const bool negativo = bruto < 0;
    if (2 * r > div || (2 * r == div && (q % 2) != 0))
        q += negativo ? -1 : 1;
    return Currency::fromRaw(static_cast<qint64>(q) * 10);
}

void ValidaCfopOperacao(TipoXml tipo, const QString &numero, const QString &cfopDe, const QString &cfopPara,
                        const QString &ufEmitente, const QString &ufEmpresa, bool excecaoUf)
{
    const QString para = QString::number(cfopPara.trimmed().toLongLong());
    QChar exigido;
    if (tipo == TipoXml::NFe) {
        const QString de = QString::number(cfopDe.trimmed().toLongLong());
        if (de.startsWith(QLatin1Char('5')))
            exigido = QLatin1Char('1');
        else if (de.startsWith(QLatin1Char('6')))
            exigido = QLatin1Char('2');
        else if (de.startsWith(QLatin1Char('7')))
            exigido = QLatin1Char('3');
    } else if (!excecaoUf) {
        exigido = ufEmitente.trimmed().toUpper() == ufEmpresa.trimmed().toUpper() ? QLatin1Char('1') : QLatin1Char('2');
    }
    if (exigido.isNull() || para.startsWith(exigido))
        return;
    const QString onde = exigido == QLatin1Char('1')   ? QStringLiteral("Dentro do Estado")
                         : exigido == QLatin1Char('2') ? QStringLiteral("Fora do Estado")
                                                       : QStringLiteral("em Exportação");
    throw Exception(numero + QStringLiteral(" - O CFOP informado ") + cfopPara +
                    QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização ") +
                    onde + QStringLiteral("! Por favor, verifique!"));
}

void AplicaMaterial(TDatabase *database, int empresa, LinhaImportacao &l)
{
    if (l.material <= 0)
        return;
    auto q = consulta(database, QStringLiteral(
        "SELECT m.descricao, m.codigo_unidade_medida,\n"
        "       (SELECT c.unidade_medida_conversao FROM erp_mat.conversao_unidade c\n"
        "         WHERE c.codigo_material = m.codigo_material AND upper(c.unidade_medida_conversao) = :U LIMIT 1),\n"
        "       (SELECT c.fator::text FROM erp_mat.conversao_unidade c\n"
        "         WHERE c.codigo_material = m.codigo_material AND upper(c.unidade_medida_conversao) = :U LIMIT 1),\n"
        "       coalesce(m.aplicacao_direta, 0), ") + QLatin1String(kAlmoxarifadoMaterial) + QStringLiteral("\n"
        "  FROM erp_mat.material m WHERE m.codigo_material = :M"),
                      {{QStringLiteral("M"), l.material}, {QStringLiteral("E"), empresa},
                       {QStringLiteral("U"), l.unidadeDe.trimmed().toUpper()}});
    q->Open();
    if (q->IsEmpty()) {
        l.material = 0;
        l.descricaoMaterial.clear();
        throw EImportacaoXml(QStringLiteral("Material não existe ou está bloqueado!"));
    }
    l.descricaoMaterial = q->Fields[0]->AsString();
    l.unidadeMaterial = q->Fields[2]->IsNull() ? q->Fields[1]->AsString() : q->Fields[2]->AsString();
    if (!q->Fields[3]->IsNull() && !q->Fields[3]->AsString().isEmpty())
        l.fator = v(q->Fields[3]->AsString());
    l.aplicacaoDireta = q->Fields[4]->AsInteger() == 1;
    l.almoxarifado = q->Fields[5]->AsLargeInt();
}

namespace {

// How the invoice's authorisation was known: 'C' confirmed by the authority's key query, 'A' taken
// from the file's protocol (the list shows it); and whether its payables are held until a person
// confirms it.
void MarcaAutorizacaoXml(TDatabase *database, qint64 nota, bool conferida, bool retida)
{
    executa(database, QStringLiteral("UPDATE erp_mat.nota_entrada SET autorizacao_xml = :A, retencao_pagamento = :R,\n"
                                     "       usuario_confirmacao_autorizacao = NULL, data_confirmacao_autorizacao = NULL\n"
                                     " WHERE sequencial_nota_entrada = :N"),
            {{QStringLiteral("A"), conferida ? QStringLiteral("C") : QStringLiteral("A")},
             {QStringLiteral("R"), retida ? QVariant(QString::fromUtf8(RetencaoAutorizacao)) : QVariant(QMetaType(QMetaType::QString))},
             {QStringLiteral("N"), nota}});
}

}  // namespace

CertificadosConfiaveis CertificadosConfiaveisDaEmpresa(TDatabase *database, int empresa)
{
    return LeCertificadosConfiaveis(valor(database,
                                          QStringLiteral("SELECT pasta_certificados_confiaveis FROM erp_mat.nota_entrada_parametros\n"
                                                         " WHERE codigo_empresa = :E"),
                                          {{QStringLiteral("E"), empresa}})
                                        .toString());
}

bool AceitaAssinaturaInvalida(TDatabase *database, int empresa)
{
    return valor(database,
                 QStringLiteral("SELECT coalesce((SELECT recusa_xml_assinatura_invalida FROM erp_mat.parametro_materiais\n"
                                "                   WHERE codigo_empresa = :E), 1)"),
                 {{QStringLiteral("E"), empresa}})
               .toInt() == 0;
}

QString AvisoAssinatura(const AssinaturaXml &assinatura)
{
    if (assinatura.valida)
        return {};
    return QStringLiteral("Assinatura digital do documento inválida (aceita pelo parâmetro da empresa): ") + assinatura.motivo;
}

QString CancelamentoRegistrado(TDatabase *database, int empresa, const QString &chave)
{
    const notaentrada::CancelamentoEmitente x = notaentrada::CancelamentoDoEmitente(database, empresa, chave);
    return x.existe ? QStringLiteral("evento de cancelamento de %1, protocolo %2").arg(x.data, x.protocolo) : QString();
}

QString CancelamentoInformado(TDatabase *database, int empresa, const QString &chave)
{
    auto q = consulta(database, QStringLiteral("SELECT coalesce(data_evento, ''), coalesce(protocolo_evento, '')\n"
                                               "  FROM erp_mat.cancelamento_xml_fornecedor\n"
                                               " WHERE codigo_empresa = :E AND chave_acesso = :C AND conferido = 0"),
                      {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), chave}});
    q->Open();
    if (q->IsEmpty())
        return {};
    return QStringLiteral("Cancelamento informado, não conferido (evento de %1, protocolo %2 do arquivo)")
        .arg(q->Fields[0]->AsString(), q->Fields[1]->AsString());
}

namespace {

// The authority's word on a cancellation's registration: the answer's own signature, where the file
// carries one, must verify; where the company asks the key query the key must be cancelled there.
// Answers whether the authority was asked (and so confirmed it); raises EImportacaoXml when its
// signature does not verify, the authority does not give the key as cancelled or cannot be asked.
bool ConfereRegistroCancelamento(TDatabase *database, int empresa, const EventoCancelamentoXml &e, const ArvoreXml &arvore)
{
    if (const AssinaturaXml resposta = VerificaAssinaturaProtocolo(arvore, CertificadosConfiaveisDaEmpresa(database, empresa));
        resposta.assinado && !resposta.valida)
        throw EImportacaoXml(QStringLiteral("Atenção! O registro do evento de cancelamento da chave %1 traz uma assinatura digital que "
                                            "não confere: %2 Cancelamento não registrado.")
                                 .arg(e.chave, resposta.motivo));
    if (!notaentrada::ConsultaChaveConfigurada(database, empresa))
        return false;
    // The key's year and month of issue open the query's period.
    const QDate emissao(2000 + e.chave.mid(2, 2).toInt(), qBound(1, e.chave.mid(4, 2).toInt(), 12), 1);
    notaentrada::ResultadoChave r;
    try {
        r = notaentrada::VerificaChaveAcesso(database, empresa, e.chave, emissao, QDate::currentDate(), false);
    } catch (const Exception &x) {
        throw EImportacaoXml(QStringLiteral("Atenção! O cancelamento da chave %1 não pôde ser conferido com a SEFAZ: %2 Cancelamento "
                                            "não registrado.")
                                 .arg(e.chave, x.Message()));
    }
    if (r.erroChave != QLatin1String("CANCELADA"))
        throw EImportacaoXml(QStringLiteral("Atenção! A SEFAZ não dá o documento de chave %1 como cancelado (%2): o evento de "
                                            "cancelamento do arquivo não é confirmado. Cancelamento não registrado.")
                                 .arg(e.chave, r.autorizada ? QStringLiteral("AUTORIZADA") : r.erroChave));
    return true;
}

// Records the event's cancellation of its key, confirmed by the authority or only informed; a
// confirmation upgrades the key's informed record, an informed event never downgrades a
// confirmed one. Answers whether the record is new (or newly confirmed).
bool GravaCancelamento(TDatabase *database, int empresa, const EventoCancelamentoXml &e, const ArvoreXml &arvore, bool conferido)
{
    const QVariant antes = valor(database,
                                 QStringLiteral("SELECT conferido FROM erp_mat.cancelamento_xml_fornecedor\n"
                                                " WHERE codigo_empresa = :E AND chave_acesso = :C"),
                                 {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), e.chave}});
    executa(database, QStringLiteral(
        "INSERT INTO erp_mat.cancelamento_xml_fornecedor (codigo_empresa, chave_acesso, data_evento, protocolo_autorizacao,\n"
        "       protocolo_evento, justificativa, arquivo_xml, usuario, conferido)\n"
        "VALUES (:E, :C, :DATA, :PAUT, :PEV, :JUST, :XML, :U, :CONF)\n"
        "ON CONFLICT (codigo_empresa, chave_acesso) DO UPDATE\n"
        "   SET conferido = greatest(erp_mat.cancelamento_xml_fornecedor.conferido, EXCLUDED.conferido)"),
            {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), e.chave}, {QStringLiteral("DATA"), e.dataEvento.left(30)},
             {QStringLiteral("PAUT"), e.protocoloAutorizacao.left(20)}, {QStringLiteral("PEV"), e.protocoloRegistro.left(20)},
             {QStringLiteral("JUST"), e.justificativa.left(255)}, {QStringLiteral("XML"), QString::fromUtf8(arvore.bytes())},
             {QStringLiteral("U"), UsuarioAtual().trimmed().toUpper()}, {QStringLiteral("CONF"), conferido ? 1 : 0}});
    return antes.isNull() || (conferido && antes.toInt() != 1);
}

// The event's key and the invoice already imported of it (not cancelled): its number (0 when
// none) and whether it left typing.
CancelamentoXml NotaDoCancelamento(TDatabase *database, int empresa, const QString &chave)
{
    CancelamentoXml r;
    r.chave = chave;
    auto q = consulta(database, QStringLiteral(
        "SELECT sequencial_nota_entrada, coalesce(situacao, 'A') <> 'A' FROM erp_mat.nota_entrada\n"
        " WHERE codigo_empresa = :E AND chave_acesso = :C AND coalesce(situacao, 'A') <> 'C'\n"
        " ORDER BY sequencial_nota_entrada LIMIT 1"),
                      {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), chave}});
    q->Open();
    if (!q->IsEmpty()) {
        r.nota = q->Fields[0]->AsLargeInt();
        r.fechada = q->Fields[1]->AsBoolean();
    }
    return r;
}

// A cancellation only informed (the company asks no key query): recorded as not confirmed, which
// holds an invoice of its key open for the clerk instead of refusing it.
CancelamentoXml RegistraCancelamentoInformado(TDatabase *database, int empresa, const EventoCancelamentoXml &e,
                                              const ArvoreXml &arvore)
{
    const bool novo = GravaCancelamento(database, empresa, e, arvore, false);
    CancelamentoXml r = NotaDoCancelamento(database, empresa, e.chave);
    r.novo = novo;
    const QString informado = QStringLiteral("Cancelamento informado, não conferido, do documento de chave de acesso %1 (protocolo %2 do "
                                             "arquivo; a empresa não consulta as chaves de acesso na SEFAZ)")
                                  .arg(e.chave, e.protocoloRegistro);
    if (r.nota == 0) {
        r.mensagem = informado + QStringLiteral(": o documento, quando importado, fica aberto para conferência.");
        return r;
    }
    r.mensagem = informado +
                 (r.fechada ? QStringLiteral(". ATENÇÃO: a Nota de Entrada %1 deste documento já está fechada: confira o cancelamento "
                                             "com a SEFAZ antes de desfazê-la.")
                            : QStringLiteral(". A Nota de Entrada %1 deste documento fica aberta: confira o cancelamento com a SEFAZ "
                                             "antes de fechá-la ou cancelá-la."))
                     .arg(r.nota);
    return r;
}

}  // namespace

CancelamentoXml RegistraCancelamentoXml(TDatabase *database, int empresa, const ArvoreXml &arvore)
{
    EventoCancelamentoXml e;
    try {
        e = LeEventoCancelamento(arvore);
    } catch (const EXmlFornecedor &x) {
        throw EImportacaoXml(x.Message());
    }
    const AssinaturaXml assinatura = VerificaAssinaturaXml(arvore, CertificadosConfiaveisDaEmpresa(database, empresa));
    if (!assinatura.valida && !AceitaAssinaturaInvalida(database, empresa))
        throw EImportacaoXml(QStringLiteral("Atenção! Assinatura digital do evento de cancelamento da chave %1 inválida: %2 "
                                            "Cancelamento não registrado.")
                                 .arg(e.chave.left(60), assinatura.motivo));
    if (const QString erro = ConfereChaveEvento(e); !erro.isEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! Chave de acesso %1 do evento de cancelamento inválida: %2 Cancelamento não "
                                            "registrado.")
                                 .arg(e.chave.left(60), erro));
    if (!e.registrado)
        throw EImportacaoXml(QStringLiteral("Atenção! O evento de cancelamento da chave %1 não traz o registro da SEFAZ (%2). "
                                            "Cancelamento não registrado.")
                                 .arg(e.chave,
                                      e.situacaoRegistro.isEmpty()
                                          ? QStringLiteral("sem retorno do evento")
                                          : QStringLiteral("%1 - %2").arg(e.situacaoRegistro.left(10), e.motivoRegistro.left(100))));
    // The registration in the file is anyone's to write: confirmed only by the authority's answer
    // (asked before any lock is taken), otherwise only informed.
    const bool confirmado = ConfereRegistroCancelamento(database, empresa, e, arvore);
    // Under the key's lock, which its import holds while it writes and closes the invoice and the
    // closing takes: the event is recorded before such a closing starts (which then refuses to
    // close) or after it ended (and the invoice is named closed), never while it runs.
    TTransactionScope transacao(database);
    notaentrada::BloqueiaChaveAcesso(database, e.chave);
    if (!confirmado) {
        CancelamentoXml informado = RegistraCancelamentoInformado(database, empresa, e, arvore);
        transacao.Commit();
        return informado;
    }
    const bool novo = GravaCancelamento(database, empresa, e, arvore, true);
    CancelamentoXml r = NotaDoCancelamento(database, empresa, e.chave);
    r.conferido = true;
    r.novo = novo;
    const QString registrado = QStringLiteral("Cancelamento do documento de chave de acesso %1 registrado (protocolo %2)")
                                   .arg(e.chave, e.protocoloRegistro);
    transacao.Commit();
    if (r.nota == 0) {
        r.mensagem = registrado + QStringLiteral(": o documento não é devido e não será importado.");
        return r;
    }
    r.mensagem = registrado +
                 (r.fechada ? QStringLiteral(". ATENÇÃO: a Nota de Entrada %1 deste documento já está fechada, com seus títulos a pagar: "
                                             "o documento não é devido; cancele-a em Notas de Entrada.")
                            : QStringLiteral(". A Nota de Entrada %1 deste documento está aberta e foi marcada como cancelada pelo "
                                             "emitente: cancele-a em Notas de Entrada."))
                     .arg(r.nota);
    return r;
}

qint64 NotaImportadaDaChave(TDatabase *database, int empresa, const QString &chave)
{
    return valor(database,
                 QStringLiteral("SELECT min(sequencial_nota_entrada) FROM erp_mat.nota_entrada\n"
                                " WHERE codigo_empresa = :E AND chave_acesso = :C AND coalesce(situacao, 'A') <> 'C'"),
                 {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), chave}})
        .toLongLong();
}

NotaImportadaAbertaXml NotaImportadaAberta(TDatabase *database, int empresa, const QString &chave)
{
    NotaImportadaAbertaXml r;
    if (chave.isEmpty())
        return r;
    auto q = consulta(database,
                      QStringLiteral("SELECT sequencial_nota_entrada, coalesce(fechamento_importacao, '') FROM erp_mat.nota_entrada\n"
                                     " WHERE codigo_empresa = :E AND chave_acesso = :C AND importada = 1 AND coalesce(situacao, 'A') = 'A'\n"
                                     " ORDER BY sequencial_nota_entrada LIMIT 1"),
                      {{QStringLiteral("E"), empresa}, {QStringLiteral("C"), chave}});
    q->Open();
    if (q->IsEmpty())
        return r;
    r.nota = q->Fields[0]->AsLargeInt();
    const QString f = q->Fields[1]->AsString();
    r.caso = f == QLatin1String("P")   ? NotaImportadaAbertaXml::Interrompida
             : f == QLatin1String("I") ? NotaImportadaAbertaXml::ComInconsistencias
                                       : NotaImportadaAbertaXml::Reaberta;
    return r;
}

bool ImportacaoEmAndamento(TDatabase *database, const QString &chave, bool &livre)
{
    livre = valor(database, QStringLiteral("SELECT pg_try_advisory_lock(hashtext('nota_entrada_xml_fechamento:' || :K))"),
                  {{QStringLiteral("K"), chave}})
                .toBool();
    return !livre;
}

void LiberaImportacao(TDatabase *database, const QString &chave)
{
    executa(database, QStringLiteral("SELECT pg_advisory_unlock(hashtext('nota_entrada_xml_fechamento:' || :K))"),
            {{QStringLiteral("K"), chave}});
}

qint64 NotaDoMesmoDocumento(TDatabase *database, int empresa, qint64 idEntidade, const QString &especie, const QString &serie,
                            const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok || idEntidade <= 0)
        return 0;
    return valor(database,
                 QStringLiteral(
                     "SELECT min(n.sequencial_nota_entrada) FROM erp_mat.nota_entrada n\n"
                     " WHERE n.codigo_empresa = :E AND n.nota_entrada = :N AND upper(n.especie) = upper(:ESPECIE)\n"
                     "   AND coalesce(nullif(ltrim(trim(n.serie), '0'), ''), '0') = coalesce(nullif(ltrim(trim(:S), '0'), ''), '0')\n"
                     "   AND coalesce(n.situacao, 'A') <> 'C'\n"
                     "   AND (n.codigo_fornecedor IN (SELECT f.codigo_fornecedor FROM erp_mat.fornecedor f WHERE f.id_entidade = :I)\n"
                     "        OR n.codigo_cliente IN (SELECT c.codigo_cliente FROM erp_fin.cliente c WHERE c.id_entidade = :I))"),
                 {{QStringLiteral("E"), empresa}, {QStringLiteral("N"), n}, {QStringLiteral("ESPECIE"), especie},
                  {QStringLiteral("S"), serie}, {QStringLiteral("I"), idEntidade}})
        .toLongLong();
}

TImportacaoXml::TImportacaoXml(TDatabase *database) : m_db(database) {}

QString TImportacaoXml::especie() const
{
    return m_cab.especie == QLatin1String("55")   ? QStringLiteral("NFe")
           : m_cab.especie == QLatin1String("57") ? QStringLiteral("CTe")
                                                  : QStringLiteral("NF");
}

void TImportacaoXml::ConfereAutorizacao()
{
    const QString chave = m_cab.chaveAcesso;
    const ProtocoloXml &p = m_doc.protocolo;
    const QString resposta = p.presente ? QStringLiteral("%1 - %2").arg(p.situacao, p.motivo) : QString();
    AutorizacaoConferida = false;
    AvisoAutorizacao.clear();
    const bool consulta = notaentrada::ConsultaChaveConfigurada(m_db, Empresa);
    QString semProtocolo;
    switch (SituacaoDoDocumento(m_doc)) {
    case SituacaoAutorizacao::Autorizado:
        // A protocol in the file is what anyone can write beside the document: it is taken as it is
        // only where the company asks the authority nothing, and said so.
        if (!consulta) {
            AvisoAutorizacao = QStringLiteral("Autorização do documento de chave de acesso %1 tomada do protocolo do arquivo (%2), "
                                              "não conferida com a SEFAZ: a empresa não consulta as chaves de acesso.")
                                   .arg(chave, p.numero.isEmpty() ? resposta : QStringLiteral("protocolo ") + p.numero);
            return;
        }
        semProtocolo = QStringLiteral("traz o protocolo %1").arg(p.numero);
        break;
    case SituacaoAutorizacao::Cancelado:
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (%2); não é devido e não "
                                            "será importado.")
                                 .arg(chave, m_doc.eventoCancelamento ? QStringLiteral("evento de cancelamento anexado")
                                                                      : resposta));
    case SituacaoAutorizacao::Denegado:
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 teve o uso denegado (%2); não é devido e não "
                                            "será importado.")
                                 .arg(chave, resposta));
    case SituacaoAutorizacao::Outra:
        if (p.chave != chave)
            throw EImportacaoXml(QStringLiteral("Atenção! O protocolo anexado ao documento é de outra chave de acesso (%1); o "
                                                "documento de chave %2 não será importado.")
                                     .arg(p.chave.left(60), chave));
        throw EImportacaoXml(QStringLiteral("Atenção! O protocolo anexado ao documento de chave de acesso %1 não o autoriza (%2); "
                                            "importação não realizada.")
                                 .arg(chave, resposta));
    case SituacaoAutorizacao::SemProtocolo:
        // Without a protocol (or with one not given to this document: its digVal is not the
        // document's digest): only the tax authority's answer for its key can tell.
        semProtocolo = !p.presente                      ? QStringLiteral("não traz o protocolo de autorização")
                       : !p.assinaturaInvalida.isEmpty() ? QStringLiteral("traz um protocolo cuja assinatura digital não confere (%1)")
                                                               .arg(p.assinaturaInvalida)
                       : p.digVal.isEmpty() ? QStringLiteral("traz um protocolo sem o resumo do documento autorizado (digVal)")
                                            : QStringLiteral("traz um protocolo que não é o da SEFAZ para este documento (digVal \"%1\" "
                                                             "não é o resumo do documento assinado)")
                                                  .arg(p.digVal.left(60));
        break;
    }
    // The tax authority's situation of the key, as the key check of the incoming invoices asks it,
    // and its copy of the document: the digest it holds must be this file's.
    const QDate emissao = DataXml(m_doc.tipo == TipoXml::NFe ? m_doc.nfe.dhEmi : m_doc.cte.dhEmi);
    notaentrada::ResultadoChave r;
    try {
        r = notaentrada::VerificaChaveAcesso(m_db, Empresa, chave, emissao, DateTimeToQDate(Date()), false);
    } catch (const Exception &e) {
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 %2 e a SEFAZ não pôde ser consultada: %3 "
                                            "Importação não realizada.")
                                 .arg(chave, semProtocolo, e.Message()));
    }
    if (!r.autorizada)
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 %2 e a SEFAZ não o dá como autorizado (%3). "
                                            "Importação não realizada.")
                                 .arg(chave, semProtocolo, r.erro.isEmpty() ? r.erroChave : r.erro.trimmed()));
    if (r.digVal.isEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! A SEFAZ dá a chave de acesso %1 como autorizada mas não informa o resumo (digVal) "
                                            "do documento que autorizou: não há como saber se o arquivo é esse documento. Importação "
                                            "não realizada.")
                                 .arg(chave));
    if (r.digVal != m_doc.resumoSha1 && r.digVal != m_doc.resumoSha256)
        throw EImportacaoXml(QStringLiteral("Atenção! O documento do arquivo não é o que a SEFAZ autorizou com a chave de acesso %1: o "
                                            "resumo (digVal) da SEFAZ é %2 e o do arquivo é %3; o documento foi alterado. Importação "
                                            "não realizada.")
                                 .arg(chave, r.digVal.left(60), m_doc.resumoSha1));
    AutorizacaoConferida = true;
}

void TImportacaoXml::etapa(const QString &nome) const
{
    if (AntesDaEtapa)
        AntesDaEtapa(nome);
}

void TImportacaoXml::Carrega(const QByteArray &xml, int empresa)
{
    ArvoreXml arvore;
    try {
        arvore = LeArvoreXml(xml);
    } catch (const EXmlFornecedor &e) {
        throw EImportacaoXml(e.Message());
    }
    Carrega(arvore, empresa);
}

void TImportacaoXml::Carrega(const ArvoreXml &arvore, int empresa)
{
    const QByteArray &xml = arvore.bytes();
    try {
        m_doc = LeXmlFornecedor(arvore);
    } catch (const EXmlFornecedor &e) {
        throw EImportacaoXml(e.Message());
    } catch (const EConvertError &e) {
        throw EImportacaoXml(e.Message());
    }
    // The protocol's own signature, where it carries one, is checked as any signature is: one that
    // does not verify makes it no protocol.
    if (const AssinaturaXml protocolo = VerificaAssinaturaProtocolo(arvore, CertificadosConfiaveisDaEmpresa(m_db, empresa));
        protocolo.assinado && !protocolo.valida) {
        m_doc.protocolo.vinculado = false;
        m_doc.protocolo.assinaturaInvalida = protocolo.motivo;
    }
    m_cab = CabecalhoDoXml(m_doc);
    Xml = xml;
    Empresa = empresa;
    Linhas.clear();
    Titulos.clear();
    Categoria = 0;

    // The company must be the recipient (of a CT-e: the recipient or the payer of the service).
    auto empresaQ = consulta(m_db, QStringLiteral("SELECT cnpj, uf, razao_social FROM erp_fis.empresa WHERE codigo_empresa = :E"),
                             {{QStringLiteral("E"), empresa}});
    empresaQ->Open();
    if (empresaQ->IsEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! Empresa %1 não cadastrada.").arg(empresa));
    const QString cnpjEmpresa = documento(empresaQ->Fields[0]->AsString());
    CnpjEmpresa = cnpjEmpresa;
    OrdensCompra.clear();
    OrdensCompraAnimais.clear();
    Boletins.clear();
    Contrato = 0;
    VencimentoParcela = {};
    Distribuicao.clear();
    UfEmpresa = empresaQ->Fields[1]->AsString();
    // The company must be the recipient of an NF-e; of a CT-e, the taker of the service (the
    // party that pays for it, and so the only one that owes and credits it).
    const QString razaoEmpresa = empresaQ->Fields[2]->AsString();
    if (m_doc.tipo == TipoXml::CTe) {
        if (cnpjEmpresa.isEmpty() || documento(m_doc.cte.tomadorDocumento) != cnpjEmpresa)
            throw EImportacaoXml(QStringLiteral("Atenção! O tomador do serviço do CT-e (%1) não é a empresa %2 - %3; o frete é "
                                                "devido por quem o toma. Importação não realizada.")
                                     .arg(m_doc.cte.tomadorDocumento.isEmpty() ? QStringLiteral("não informado")
                                                                                : m_doc.cte.tomadorDocumento,
                                          QString::number(empresa), razaoEmpresa));
    } else if (cnpjEmpresa.isEmpty() || documento(m_cab.cnpjDestinatario) != cnpjEmpresa) {
        // A recipient abroad has no CNPJ nor CPF: named by its name.
        const QString destinatario = !m_cab.cnpjDestinatario.isEmpty()     ? m_cab.cnpjDestinatario
                                     : !m_doc.nfe.destinatarioNome.isEmpty() ? m_doc.nfe.destinatarioNome
                                                                             : QStringLiteral("não informado");
        throw EImportacaoXml(QStringLiteral("Atenção! O destinatário do documento (%1) não é a empresa %2 - %3. Importação não "
                                            "realizada.")
                                 .arg(destinatario, QString::number(empresa), razaoEmpresa));
    }

    // The signature: a document that is not as its issuer signed it is refused, unless the
    // company has chosen to accept such documents (its parameter set to 0; no parameter refuses).
    const CertificadosConfiaveis confiaveis = CertificadosConfiaveisDaEmpresa(m_db, empresa);
    CadeiaConfigurada = confiaveis.configurado;
    Assinatura = VerificaAssinaturaXml(arvore, confiaveis);
    AssinaturaAceita = false;
    if (!Assinatura.valida) {
        if (AceitaAssinaturaInvalida(m_db, empresa))
            AssinaturaAceita = true;
        else
            throw EImportacaoXml(QStringLiteral("Atenção! Assinatura digital do documento inválida: ") + Assinatura.motivo +
                                 QStringLiteral(" Importação não realizada."));
    }

    // The key: well formed, its check digit right and its parts those of the document.
    if (const QString erroChave = ConfereChaveAcesso(m_doc); !erroChave.isEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! Chave de acesso %1 inválida: %2 Importação não realizada.")
                                 .arg(m_cab.chaveAcesso.left(60), erroChave));

    // The document's totals must be its parts', as the authority checks them before it authorises.
    if (const QList<QString> totais = TotaisRecusados(m_doc); !totais.isEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! Os totais do documento de chave de acesso %1 não conferem com suas partes: %2 "
                                            "Importação não realizada.")
                                 .arg(m_cab.chaveAcesso, totais.join(u' ')));

    // A CT-e whose components do not add up to its service is not refused by the authority, and
    // not booked unseen: written and held open, both figures said.
    TotaisEmAberto.clear();
    if (const QList<QString> emConferencia = TotaisEmConferencia(m_doc); !emConferencia.isEmpty())
        TotaisEmAberto = QStringLiteral("Os totais do documento de chave de acesso %1 não conferem com suas partes: %2")
                             .arg(m_cab.chaveAcesso, emConferencia.join(u' '));

    // A cancellation of the key that came on its own, read earlier: confirmed, the document is
    // not owed; only informed, it is imported and left open for the clerk.
    if (const QString cancelamento = CancelamentoRegistrado(m_db, empresa, m_cab.chaveAcesso); !cancelamento.isEmpty())
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (%2); não é devido e não "
                                            "será importado.")
                                 .arg(m_cab.chaveAcesso, cancelamento));
    CancelamentoNaoConferido = CancelamentoInformado(m_db, empresa, m_cab.chaveAcesso);

    // Only an authorised document is owed: its protocol says so, or, without one, the tax
    // authority's answer for its key.
    ConfereAutorizacao();

    const qint64 existente = NotaImportadaDaChave(m_db, empresa, m_cab.chaveAcesso);
    if (existente > 0) {
        const bool aberta = valor(m_db, QStringLiteral("SELECT coalesce(situacao, 'A') = 'A' FROM erp_mat.nota_entrada\n"
                                                       " WHERE sequencial_nota_entrada = :N"),
                                  {{QStringLiteral("N"), existente}}).toBool();
        throw EImportacaoXml(QStringLiteral("Atenção! O documento de chave de acesso %1 já foi importado nesta empresa (Nota de "
                                            "Entrada %2%3). Importação não realizada.")
                                 .arg(m_cab.chaveAcesso)
                                 .arg(existente)
                                 .arg(aberta ? QStringLiteral(", ainda aberta: feche-a em Notas de Entrada") : QString()));
    }

    // The issuer: its business partner and supplier.
    auto e = consulta(m_db, QStringLiteral(
        "SELECT e.id_entidade, e.nome, e.uf, f.codigo_fornecedor, coalesce(f.natureza_estabelecimento, 0),\n"
        "       CASE WHEN e.simples_nacional = 1 THEN 2 ELSE 0 END\n"
        "  FROM erp_ven.entidade e LEFT JOIN erp_mat.fornecedor f ON f.id_entidade = e.id_entidade\n"
        " WHERE ") + documentoSql("e.cpf_cnpj") + QStringLiteral(" = :D\n"
        " ORDER BY f.codigo_fornecedor NULLS LAST, e.id_entidade LIMIT 1"),
        {{QStringLiteral("D"), documento(m_cab.cnpjEmitente)}});
    e->Open();
    if (e->IsEmpty())
        throw EImportacaoXml(QStringLiteral("Entidade não cadastrada"));
    IdEntidade = e->Fields[0]->AsLargeInt();
    NomeEmitente = e->Fields[1]->AsString();
    UfEmitente = e->Fields[2]->AsString();
    Fornecedor = e->Fields[3]->AsLargeInt();
    Natureza = e->Fields[4]->AsInteger();
    Enquadramento = e->Fields[5]->AsInteger();
    if (UfEmitente.isEmpty())
        UfEmitente = m_doc.tipo == TipoXml::NFe ? m_doc.nfe.emitenteUf : m_doc.cte.emitenteUf;
    // The same document under another key (its numeric code or check digit changed) is the same
    // purchase: one invoice of the issuer, model, series and number.
    if (const qint64 mesmo = NotaDoMesmoDocumento(m_db, empresa, IdEntidade, especie(), m_cab.serie, m_cab.numeroNota); mesmo > 0)
        throw EImportacaoXml(QStringLiteral("Atenção! O documento %1 série %2 do emitente %3 já foi lançado nesta empresa (Nota de "
                                            "Entrada %4). Importação não realizada.")
                                 .arg(m_cab.numeroNota, m_cab.serie, m_cab.cnpjEmitente)
                                 .arg(mesmo));

    // Titles: the document's duplicates; a CT-e without them owes its net amount on its emission day.
    const QList<DuplicataXml> &dups = m_doc.tipo == TipoXml::NFe ? m_doc.nfe.duplicatas : m_doc.cte.duplicatas;
    for (const DuplicataXml &d : dups)
        Titulos << TituloImportacao{d.numero, DataXml(d.vencimento), v(d.valor), false};
    // Open advance and contract titles of the supplier (its CNPJ) in the company.
    Adiantamentos.clear();
    auto adiantamentos = consulta(m_db, QStringLiteral(
        "SELECT t.sequencial_titulo_pagar, t.numero_titulo, t.data_vencimento::date,\n"
        "       t.valor - coalesce((SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn\n"
        "                            WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0),\n"
        "       CASE WHEN t.situacao_aprovacao = 'A' THEN 1 ELSE 0 END, t.data_baixa IS NOT NULL, t.data_emissao::date,\n"
        "       CASE t.origem WHEN 'A' THEN 'Adiantamento' ELSE 'Contrato' END\n"
        "  FROM erp_fin.titulo_pagar t JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor\n"
        " WHERE t.codigo_empresa = :E AND t.origem IN ('A', 'T') AND ") + documentoSql("f.cgc") + QStringLiteral(" = :D\n"
        "   AND t.valor - coalesce((SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn\n"
        "                            WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) > 0\n"
        " ORDER BY t.data_vencimento, t.sequencial_titulo_pagar"),
        {{QStringLiteral("E"), empresa}, {QStringLiteral("D"), documento(m_cab.cnpjEmitente)}});
    adiantamentos->Open();
    for (; !adiantamentos->Eof(); adiantamentos->Next())
        Adiantamentos << AdiantamentoImportacao{adiantamentos->Fields[0]->AsLargeInt(), adiantamentos->Fields[1]->AsString(),
                                                DateTimeToQDate(adiantamentos->Fields[2]->AsDateTime()),
                                                adiantamentos->Fields[3]->AsCurrency(), adiantamentos->Fields[4]->AsInteger() == 1,
                                                adiantamentos->Fields[5]->AsBoolean(),
                                                adiantamentos->Fields[6]->IsNull() ? QDate()
                                                                                    : DateTimeToQDate(adiantamentos->Fields[6]->AsDateTime()),
                                                adiantamentos->Fields[7]->AsString()};
    if (m_doc.tipo == TipoXml::CTe && Titulos.isEmpty()) {
        const Currency liquido = v(m_doc.cte.valorLiquidoFatura);
        Titulos << TituloImportacao{m_doc.cte.numero, DataXml(m_doc.cte.dhEmi),
                                    liquido > Currency() ? liquido : v(m_doc.cte.valorPrestacao), false};
    }
    m_titulosDocumento = Titulos;
}

void TImportacaoXml::TrocaCategoria(int categoria)
{
    if (categoria == Categoria)
        return;
    if (valor(m_db, QStringLiteral("SELECT 1 FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), categoria}})
            .isNull())
        throw EImportacaoXml(QStringLiteral("Categoria de entrada não cadastrada"));
    Categoria = categoria;
    if (m_doc.tipo == TipoXml::CTe) {
        const QList<TituloImportacao> regras = TitulosDaTransportadora(m_db, Fornecedor, categoria, m_cab.numeroNota,
                                                                       m_cab.valorTotalNumero, DataXml(m_doc.cte.dhEmi));
        Titulos = regras.isEmpty() ? m_titulosDocumento : regras;
    }
}

void TImportacaoXml::UsaAdiantamento(qint64 titulo)
{
    const auto a = std::find_if(Adiantamentos.cbegin(), Adiantamentos.cend(),
                                [&](const AdiantamentoImportacao &x) { return x.titulo == titulo; });
    if (a == Adiantamentos.cend())
        return;
    for (const TituloImportacao &t : std::as_const(Titulos))
        if (t.adiantamento == titulo)
            return;
    Currency jaAdiantado;
    for (const TituloImportacao &t : std::as_const(Titulos))
        if (t.adiantamento > 0)
            jaAdiantado += t.valor;
    const Currency devido = m_cab.valorTotalNumero - jaAdiantado;
    Currency valor = a->aberto < devido ? a->aberto : devido;
    if (valor <= Currency())
        return;
    // Taken once, from the first instalments in due-date order.
    QList<qsizetype> ordem;
    for (qsizetype i = 0; i < Titulos.size(); ++i)
        if (Titulos[i].adiantamento == 0)
            ordem << i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype x, qsizetype y) { return Titulos[x].vencimento < Titulos[y].vencimento; });
    Currency falta = valor;
    for (qsizetype i : ordem) {
        const Currency tirado = Titulos[i].valor < falta ? Titulos[i].valor : falta;
        Titulos[i].valor -= tirado;
        falta -= tirado;
        if (falta <= Currency())
            break;
    }
    valor -= falta;  // never more than the instalments held
    for (qsizetype i = Titulos.size() - 1; i >= 0; --i)
        if (Titulos[i].adiantamento == 0 && Titulos[i].valor <= Currency())
            Titulos.removeAt(i);
    if (valor > Currency())
        Titulos << TituloImportacao{a->numero, a->vencimento, valor, a->aprovado, titulo};
}

void TImportacaoXml::MapeiaCategoria(int categoria, const QDate &entrada)
{
    Linhas.clear();
    if (categoria <= 0)
        return;
    auto cat = consulta(m_db, QStringLiteral("SELECT descricao, coalesce(devolucao, 0) FROM erp_mat.categoria_nota_entrada\n"
                                             " WHERE sequencial_categoria_entrada = :C"),
                        {{QStringLiteral("C"), categoria}});
    cat->Open();
    if (cat->IsEmpty())
        throw EImportacaoXml(QStringLiteral("Categoria de Entrada %1 não cadastrada.").arg(categoria));
    const QString descricaoCategoria = cat->Fields[0]->AsString();
    Categoria = categoria;
    // A carrier's CT-e: its titles from the carrier's instalment rules, when it has them.
    if (m_doc.tipo == TipoXml::CTe) {
        const QList<TituloImportacao> regras = TitulosDaTransportadora(m_db, Fornecedor, categoria, m_cab.numeroNota,
                                                                       m_cab.valorTotalNumero, DataXml(m_doc.cte.dhEmi));
        if (!regras.isEmpty())
            Titulos = regras;
    }
    Automatico = entrada.isValid() && ModoImpostoEntradaAutomatico(QDateToDateTime(entrada));
    const QString cnpjEmitente = documento(m_cab.cnpjEmitente);

    // The category's DE-PARA, read once per table and code.
    QHash<QString, QString> memoria;
    auto depara = [&](const char *tabela, const char *de, const char *para, const QString &codigo) {
        if (codigo.isEmpty())
            return QString();
        const QString chave = QLatin1String(tabela) + kSeparador + codigo;
        const auto it = memoria.constFind(chave);
        if (it != memoria.constEnd())
            return it.value();
        const QString r =
            valor(m_db, QStringLiteral("SELECT %3 FROM erp_mat.%1 WHERE sequencial_categoria_entrada = :C AND %2 = :D")
                            .arg(QLatin1String(tabela), QLatin1String(de), QLatin1String(para)),
                  {{QStringLiteral("C"), categoria}, {QStringLiteral("D"), codigo}})
                .toString();
        memoria.insert(chave, r);
        return r;
    };
    // The materials of the supplier's codes, in one query.
    struct MaterialFornecedor {
        qint64 material = 0;
        QString descricao, unidade;
        qint64 classificacao = 0;
        bool aplicacaoDireta = false;
        qint64 almoxarifado = 0;
    };
    QHash<QString, MaterialFornecedor> materiais;
    if (m_doc.tipo == TipoXml::NFe && !m_doc.nfe.itens.isEmpty()) {
        QStringList codigos;
        for (const ItemNFeXml &it : m_doc.nfe.itens)
            codigos << it.codigo.trimmed();
        auto q = consulta(m_db, QStringLiteral(
            "SELECT DISTINCT ON (mf.codigo_material_fornecedor) mf.codigo_material_fornecedor, m.codigo_material, m.descricao,\n"
            "       coalesce(m.codigo_unidade_medida, mf.codigo_unidade_medida), coalesce(m.id_classificacao_fiscal, 0),\n"
            "       coalesce(m.aplicacao_direta, 0), ") + QLatin1String(kAlmoxarifadoMaterial) + QStringLiteral("\n"
            "  FROM erp_mat.material_fornecedor mf\n"
            "  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = mf.codigo_fornecedor\n"
            "  JOIN erp_mat.material m ON m.codigo_material = mf.codigo_material\n"
            " WHERE mf.codigo_material_fornecedor = ANY (string_to_array(CAST(:P AS text), chr(31))) AND ")
                                    + documentoSql("f.cgc") + QStringLiteral(" = :D\n"
            " ORDER BY mf.codigo_material_fornecedor, mf.sequencial_material_fornecedor DESC"),
                          {{QStringLiteral("P"), codigos.join(kSeparador)}, {QStringLiteral("D"), cnpjEmitente},
                           {QStringLiteral("E"), Empresa}});
        q->Open();
        for (; !q->Eof(); q->Next())
            materiais.insert(q->Fields[0]->AsString(), {q->Fields[1]->AsLargeInt(), q->Fields[2]->AsString(),
                                                        q->Fields[3]->AsString(), q->Fields[4]->AsLargeInt(),
                                                        q->Fields[5]->AsInteger() == 1, q->Fields[6]->AsLargeInt()});
    }
    auto material = [&](LinhaImportacao &l) {
        const auto it = materiais.constFind(l.produtoDe.trimmed());
        if (it == materiais.constEnd())
            return;
        l.material = it->material;
        l.descricaoMaterial = it->descricao;
        l.unidadeMaterial = it->unidade;
        l.classificacaoFiscal = it->classificacao;
        l.aplicacaoDireta = it->aplicacaoDireta;
        l.almoxarifado = it->almoxarifado;
        // A supplier's unit other than the material's: its conversion, when the material has it.
        if (!l.unidadeDe.isEmpty() && l.unidadeDe.trimmed().toUpper() != l.unidadeMaterial.trimmed().toUpper())
            AplicaMaterial(m_db, Empresa, l);
    };
    auto regras = [&](LinhaImportacao &l) { AplicaRegras(l, categoria, descricaoCategoria, entrada); };

    if (m_doc.tipo == TipoXml::NFe) {
        for (const ItemNFeXml &it : m_doc.nfe.itens) {
            LinhaImportacao l;
            l.idItem = it.numero.toInt();
            l.produtoDe = it.codigo;
            l.descricao = it.descricao;
            l.quantidade = v(it.quantidade);
            l.unidadeDe = it.unidade;
            l.valorUnitario = v(it.valorUnitario);
            l.valor = v(it.valorProduto);
            l.frete = v(it.valorFrete);
            l.seguro = v(it.valorSeguro);
            l.desconto = v(it.valorDesconto);
            l.despesas = v(it.valorOutros);
            l.valorLiquido = l.valor - l.desconto + l.despesas;
            l.cfopDe = it.cfop;
            l.icmsDe = it.icms.cst;
            l.ipiDe = pad3(it.ipi.cst);
            l.pisCofinsDe = it.pis.cst.isEmpty() ? it.cofins.cst : it.pis.cst;
            material(l);
            if (Automatico) {
                regras(l);
            } else {
                l.cfopPara = depara("depara_natureza_operacao", "codigo_natureza_operacao_de", "codigo_natureza_operacao_para",
                                    l.cfopDe);
                l.icmsPara = depara("depara_situacao_tributaria", "codigo_st_de", "codigo_st_para", l.icmsDe);
                l.ipiPara = depara("depara_situacao_tributaria_ipi", "codigo_situacao_ipi_de", "codigo_situacao_ipi_para",
                                   l.ipiDe.isEmpty() ? QStringLiteral("049") : l.ipiDe);
                l.pisCofinsPara =
                    depara("depara_st_pis_cofins", "codigo_st_pis_cofins_de", "codigo_st_pis_cofins_para", it.cofins.cst);
                l.reducaoIcms = v(it.icms.reducao);
                l.aliquotaPis = v(it.pis.aliquota);
                l.basePis = v(it.pis.base);
                l.valorPis = v(it.pis.valor);
                l.aliquotaCofins = v(it.cofins.aliquota);
                l.baseCofins = v(it.cofins.base);
                l.valorCofins = v(it.cofins.valor);
                l.formatoStRetido = v(it.icms.valorSt) > Currency() ? 1 : 0;
            }
            // The ICMS, ST and IPI the document charges, under either mapping: the rules (or what
            // earlier imports taught) choose the codes and so the credit, never the amounts nor the
            // rates the supplier charged (the credit is the tax the document charges: a rule's rate
            // where the document charges none would make a credit of a tax never paid).
            l.aliquotaIcms = v(it.icms.aliquota);
            l.valorIcms = v(it.icms.valor);
            l.aliquotaIcmsSt = v(it.icms.aliquotaSt);
            l.baseIcmsSt = v(it.icms.baseSt);
            l.valorIcmsSt = v(it.icms.valorSt);
            l.aliquotaIpi = v(it.ipi.aliquota);
            l.baseIpi = v(it.ipi.base);
            l.valorIpi = v(it.ipi.valor);
            l.valorLiquido += l.valorIpi;
            // The ICMS base is what the document declares (none: 0), under either mapping.
            l.baseIcms = v(it.icms.base);
            l.valorDesonerado = v(it.icms.valorDesonerado);
            l.valorImpostoImportacao = v(it.valorImpostoImportacao);
            l.baseStRetido = v(it.icms.baseStRetido);
            l.aliquotaStRetido = v(it.icms.aliquotaStRetido);
            l.valorStRetido = v(it.icms.valorStRetido);
            Linhas << l;
        }
        return;
    }

    // A CT-e: one row per value component of the service (vPrest/Comp), or one "FRETE" row for the
    // whole service when it lists none; each row mapped by the parameter stored under its own name.
    const CTeXml &c = m_doc.cte;
    struct Componente {
        QString nome;
        Currency valor;
    };
    QList<Componente> componentes;
    Currency somaComponentes;
    for (const ComponenteCTeXml &k : c.componentes) {
        if (v(k.valor) == Currency())
            continue;  // a component of nothing adds no row
        const QString nome = k.nome.trimmed().left(40);
        componentes.append({nome.isEmpty() ? QStringLiteral("FRETE") : nome, v(k.valor)});
        somaComponentes += v(k.valor);
    }
    // Components that do not add up to the service's value cannot stand for it: one row then.
    if (componentes.isEmpty() || somaComponentes != v(c.valorPrestacao))
        componentes = {{QStringLiteral("FRETE"), v(c.valorPrestacao)}};
    // The CT-e's one ICMS base and value shared by the rows in proportion to their values, to the
    // cent, the last row taking what the others leave, so that the rows add up to the document.
    const Currency baseDocumento = v(c.icms.base), icmsDocumento = v(c.icms.valor);
    // The ICMS the taker retains as substitute (ICMS60: vBCSTRet, vICMSSTRet at pICMSSTRet), kept
    // on the rows the same way.
    const Currency baseRetidaDocumento = v(c.icms.baseStRetido), retidoDocumento = v(c.icms.valorStRetido);
    Currency baseDada, icmsDado, baseRetidaDada, retidoDado;
    auto parte = [&](Currency total, Currency valor) {
        if (somaComponentes == Currency() || componentes.size() == 1)
            return total;
        const __int128 bruto = static_cast<__int128>(total.cents()) * valor.raw();
        const __int128 div = somaComponentes.raw();
        const __int128 r = bruto >= 0 ? (bruto + div / 2) / div : -((-bruto + div / 2) / div);
        return Currency::fromCents(static_cast<qint64>(r));
    };
    for (int i = 0; i < componentes.size(); ++i) {
        const Componente &k = componentes[i];
        LinhaImportacao l;
        l.idItem = i;
        l.descricao = k.nome;
        l.quantidade = Currency::fromRaw(10000);
        l.valor = l.valorUnitario = l.valorLiquido = k.valor;
        l.cfopDe = c.cfop;
        l.icmsDe = c.icms.cst;
        auto p = consulta(m_db, QStringLiteral(
            "SELECT p.codigo_material, m.descricao, coalesce(p.unidade_medida, m.codigo_unidade_medida), p.cst_icms,\n"
            "       p.aliquota_icms::text, p.cst_ipi, p.aliquota_ipi::text, p.cst_pis_cofins, p.aliquota_pis::text,\n"
            "       p.aliquota_cofins::text, coalesce(m.id_classificacao_fiscal, 0)\n"
            "  FROM erp_mat.parametro_import_xml_cte p LEFT JOIN erp_mat.material m ON m.codigo_material = p.codigo_material\n"
            " WHERE p.sequencial_categoria_entrada = :C AND upper(p.material_descricao_de) = upper(:D)"),
            {{QStringLiteral("C"), categoria}, {QStringLiteral("D"), k.nome}});
        p->Open();
        const bool parametro = !p->IsEmpty();
        if (parametro) {
            l.material = p->Fields[0]->AsLargeInt();
            l.descricaoMaterial = p->Fields[1]->AsString();
            l.unidadeMaterial = p->Fields[2]->AsString();
            l.classificacaoFiscal = p->Fields[10]->AsLargeInt();
        } else {
            l.ipiDe = QStringLiteral("053");
        }
        if (Automatico) {
            regras(l);
            if (!parametro)
                l.basePis = l.valorPis = l.baseCofins = l.valorCofins = Currency();
            // The rate of the ICMS the document charges, as its value below.
            if (!c.icms.aliquota.isEmpty())
                l.aliquotaIcms = v(c.icms.aliquota);
        } else {
            l.cfopPara = depara("depara_natureza_operacao", "codigo_natureza_operacao_de", "codigo_natureza_operacao_para",
                                l.cfopDe);
            const QString icmsMapeado = depara("depara_situacao_tributaria", "codigo_st_de", "codigo_st_para", l.icmsDe);
            if (parametro) {
                l.icmsPara = icmsMapeado.isEmpty() ? p->Fields[3]->AsString() : icmsMapeado;
                // The credit is the tax the document charges: the parameter's rate only where the
                // document gives none.
                l.aliquotaIcms = c.icms.aliquota.isEmpty() ? v(p->Fields[4]->AsString()) : v(c.icms.aliquota);
                l.ipiPara = p->Fields[5]->AsString();
                l.aliquotaIpi = v(p->Fields[6]->AsString());
                l.pisCofinsPara = p->Fields[7]->AsString();
                l.aliquotaPis = v(p->Fields[8]->AsString());
                l.aliquotaCofins = v(p->Fields[9]->AsString());
            } else {
                l.icmsPara = icmsMapeado;
                l.ipiPara =
                    depara("depara_situacao_tributaria_ipi", "codigo_situacao_ipi_de", "codigo_situacao_ipi_para", l.ipiDe);
                l.aliquotaIcms = v(c.icms.aliquota);
                l.aliquotaIcmsSt = v(c.icms.aliquotaSt);
            }
        }
        // Whatever gave the codes, the base and the value are the document's own.
        const bool ultima = i == componentes.size() - 1;
        l.baseIcms = ultima ? baseDocumento - baseDada : parte(baseDocumento, k.valor);
        l.valorIcms = ultima ? icmsDocumento - icmsDado : parte(icmsDocumento, k.valor);
        baseDada += l.baseIcms;
        icmsDado += l.valorIcms;
        l.baseStRetido = ultima ? baseRetidaDocumento - baseRetidaDada : parte(baseRetidaDocumento, k.valor);
        l.valorStRetido = ultima ? retidoDocumento - retidoDado : parte(retidoDocumento, k.valor);
        l.aliquotaStRetido = v(c.icms.aliquotaStRetido);
        baseRetidaDada += l.baseStRetido;
        retidoDado += l.valorStRetido;
        // A CFOP learned from another carrier's CT-e keeps its code but takes this one's direction:
        // within the state (1) when the carrier is of the company's state, else from another (2).
        if (!Automatico && (l.cfopPara.startsWith(u'1') || l.cfopPara.startsWith(u'2'))) {
            const CategoriaImportacao cat = CategoriaImportacao::Le(m_db, categoria);
            if (!(cat.transporteInterestadual && ExcecaoUfCategoria(m_db, UfEmpresa, categoria))) {
                const QChar direcao = UfEmitente.trimmed().toUpper() == UfEmpresa.trimmed().toUpper() ? u'1' : u'2';
                l.cfopPara[0] = direcao;
            }
        }
        Linhas << l;
    }
}

void TImportacaoXml::AplicaRegras(LinhaImportacao &l, int categoria, const QString &descricaoCategoria, const QDate &entrada)
{
    const TDateTime dataEntrada = QDateToDateTime(entrada);
    auto falta = [&](const QString &imposto, const LinhaImportacao &l, const QString &detalhe) {
        return EImportacaoXml(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de %1: \r"
                                             "Não foi encontrado uma Regra de impostos de %1 para entrada desse produto: \r"
                                             " Produto: %2 - %3\r Categoria: %4 - %5\r%6")
                                  .arg(imposto, QString::number(l.material), l.descricao, QString::number(categoria),
                                       descricaoCategoria, detalhe));
    };
    const QString dataTexto = entrada.toString(QStringLiteral("dd/MM/yyyy"));
    const QString enquadramento = Enquadramento == 2 ? QStringLiteral("Simples Nacional") : QStringLiteral("Nulo");
    const TRetornaRegra icms = BuscaRegraImpostoEntradaICMS(categoria, UfEmitente, UfEmpresa, Natureza, Enquadramento,
                                                            l.classificacaoFiscal, dataEntrada);
    if (!RegraEncontrada(icms))
        throw falta(QStringLiteral("ICMS"), l,
                    QStringLiteral(" UF Origem: %1\r UF Destino: %2\r Natureza: %3\r Enquadramento: %4\r Data Entrada: %5")
                        .arg(UfEmitente, UfEmpresa, QString::number(Natureza), enquadramento, dataTexto));
    l.regraIcms = icms[RegraIcms::Id].toLongLong();
    l.cfopPara = icms[RegraIcms::Cfop].toString();
    l.icmsPara = icms[RegraIcms::Cst].toString();
    l.aliquotaIcms = v(icms[RegraIcms::Aliquota].toString());
    l.reducaoIcms = v(icms[RegraIcms::AliquotaReducao].toString());
    l.formatoStRetido = icms[RegraIcms::FormatoIcmsStRetido].toInt();
    const TRetornaRegra ipi = BuscaRegraImpostoEntradaIPI(categoria, l.classificacaoFiscal, IdEntidade, dataEntrada);
    if (!RegraEncontrada(ipi))
        throw falta(QStringLiteral("IPI"), l,
                    QStringLiteral(" Fornecedor: %1 - %2\r Data Entrada: %3\rClassificação Fiscal: %4")
                        .arg(QString::number(IdEntidade), NomeEmitente, dataTexto, QString::number(l.classificacaoFiscal)));
    l.regraIpi = ipi[RegraIpi::Id].toLongLong();
    l.ipiPara = ipi[RegraIpi::Cst].toString();
    l.aliquotaIpi = v(ipi[RegraIpi::Aliquota].toString());
    const TRetornaRegra pis = BuscaRegraImpostoEntradaPISCOFINS(categoria, l.classificacaoFiscal, Enquadramento, IdEntidade,
                                                                 dataEntrada);
    if (!RegraEncontrada(pis))
        throw falta(QStringLiteral("PISCOFINS"), l,
                    QStringLiteral(" UF Origem: %1\r UF Destino: %2\r Natureza: %3\r Enquadramento: %4")
                        .arg(UfEmitente, UfEmpresa, QString::number(Natureza), enquadramento));
    l.regraPisCofins = pis[RegraPisCofins::Id].toLongLong();
    l.pisCofinsPara = pis[RegraPisCofins::Cst].toString();
    l.aliquotaPis = v(pis[RegraPisCofins::AliquotaPis].toString());
    l.aliquotaCofins = v(pis[RegraPisCofins::AliquotaCofins].toString());
}

void TImportacaoXml::AplicaRegrasAutomaticas(const QDate &entrada)
{
    if (Linhas.isEmpty() || Categoria <= 0 || !entrada.isValid())
        return;
    const QString descricaoCategoria =
        valor(m_db, QStringLiteral("SELECT descricao FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), Categoria}})
            .toString();
    QList<LinhaImportacao> linhas = Linhas;  // all rows or none: a missing rule leaves them as they were
    for (LinhaImportacao &l : linhas) {
        // What the rules choose: the codes and, where the document charges nothing, the rates; the
        // amounts and the rates the document charges stay, as the mapping under the rules keeps them.
        const Currency aliquotaIcms = l.aliquotaIcms, aliquotaIpi = l.aliquotaIpi;
        AplicaRegras(l, Categoria, descricaoCategoria, entrada);
        if (m_doc.tipo == TipoXml::NFe) {
            l.aliquotaIcms = aliquotaIcms;
            l.aliquotaIpi = aliquotaIpi;
            l.basePis = l.valorPis = l.baseCofins = l.valorCofins = Currency();
        } else if (!m_doc.cte.icms.aliquota.isEmpty()) {
            l.aliquotaIcms = v(m_doc.cte.icms.aliquota);
        }
    }
    Linhas = linhas;
    Automatico = true;
}

QList<DocumentoReferenciadoXml> TImportacaoXml::DocumentosReferenciados() const
{
    QList<DocumentoReferenciadoXml> r;
    if (m_doc.tipo != TipoXml::CTe)
        return r;
    auto acrescenta = [&](const QString &chave, const QString &especie) {
        DocumentoReferenciadoXml d;
        d.chave = chave;
        d.daEmpresa = especie == QLatin1String("NFe") && !CnpjEmpresa.isEmpty() && chave.mid(6, 14).toUpper() == CnpjEmpresa;
        auto q = consulta(m_db, QStringLiteral(
            "SELECT n.sequencial_nota_entrada, coalesce(n.especie, ''), coalesce(n.serie, ''), coalesce(n.nota_entrada::text, ''),\n"
            "       coalesce(to_char(n.data_emissao, 'DD/MM/YYYY'), ''), coalesce(n.valor_total, 0)::numeric(15,2)::text,\n"
            "       coalesce(n.situacao, 'A') = 'F'\n"
            "  FROM erp_mat.nota_entrada n\n"
            " WHERE n.codigo_empresa = :E AND n.chave_acesso = :K AND coalesce(n.situacao, 'A') <> 'C'\n"
            " ORDER BY n.situacao = 'F' DESC, n.sequencial_nota_entrada LIMIT 1"),
                          {{QStringLiteral("E"), Empresa}, {QStringLiteral("K"), chave}});
        q->Open();
        const DocumentoPelaChave k = DocumentoDaChave(chave);
        d.modelo = k.modelo;
        if (q->IsEmpty()) {
            d.especie = especie;
            d.serie = k.serie;
            d.numero = k.numero;
        } else {
            d.nota = q->Fields[0]->AsLargeInt();
            d.especie = q->Fields[1]->AsString();
            d.serie = q->Fields[2]->AsString();
            d.numero = q->Fields[3]->AsString();
            d.dataEmissao = q->Fields[4]->AsString();
            d.valor = q->Fields[5]->AsString();
            d.fechada = q->Fields[6]->AsBoolean();
        }
        r << d;
    };
    for (const QString &chave : m_doc.cte.nfesReferenciadas)
        acrescenta(chave, QStringLiteral("NFe"));
    for (const QString &chave : m_doc.cte.ctesComplementados)
        acrescenta(chave, QStringLiteral("CTe"));
    return r;
}

qint64 TImportacaoXml::notaReferenciadaFrete() const
{
    if (m_doc.tipo != TipoXml::CTe || m_doc.cte.nfesReferenciadas.isEmpty())
        return 0;
    return valor(m_db, QStringLiteral("SELECT min(sequencial_nota_entrada) FROM erp_mat.nota_entrada\n"
                                      " WHERE codigo_empresa = :E AND chave_acesso = :K AND coalesce(situacao, 'A') <> 'C'"),
                 {{QStringLiteral("E"), Empresa}, {QStringLiteral("K"), m_doc.cte.nfesReferenciadas.last()}})
        .toLongLong();
}

QList<DistribuicaoImportacao> TImportacaoXml::DistribuiCustos(qint64 notaReferenciada)
{
    QList<DistribuicaoImportacao> novas;
    if (Distribuicao.isEmpty() && !OrdensCompra.isEmpty()) {
        const bool direta = OrdemCompraDireta(m_db, OrdensCompra);
        for (const LinhaImportacao &l : std::as_const(Linhas))
            if (l.aplicacaoDireta)
                novas << DistribuicaoOrdensCompra(m_db, OrdensCompra, direta, l);
    }
    novas << DistribuicaoFrete(m_db, Empresa, CategoriaImportacao::Le(m_db, Categoria), Linhas, notaReferenciada);
    Distribuicao << novas;
    return novas;
}

qint64 TImportacaoXml::Importa(const QDate &entrada, QDate emissao)
{
    if (!emissao.isValid())
        emissao = DataXml(m_doc.tipo == TipoXml::NFe ? m_doc.nfe.dhEmi : m_doc.cte.dhEmi);
    const QDate hoje = DateTimeToQDate(Date());
    // Before anything is written.
    if (!entrada.isValid())
        throw EImportacaoXml(QStringLiteral(" - Operação não realizada! Data Entrada deve ser informada."));
    if (entrada > hoje)
        throw EImportacaoXml(QStringLiteral(" - Operação não realizada! Data Entrada não pode ser superior a data atual."));
    if (!emissao.isValid() || emissao > hoje)
        throw EImportacaoXml(QStringLiteral(
            " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."));
    if (Categoria <= 0)
        throw EImportacaoXml(QStringLiteral(" - Operação não realizada! Categoria de Entrada deve ser informada."));
    if (Linhas.isEmpty())
        throw EImportacaoXml(QStringLiteral(" - Operação não realizada! O documento não tem itens a importar."));
    // The documents the category asks to be linked.
    const CategoriaImportacao cat = CategoriaImportacao::Le(m_db, Categoria);
    if (cat.exigeOrdemCompra && OrdensCompra.isEmpty())
        throw EImportacaoXml(QStringLiteral(
            " - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."));
    if (cat.contratoDespesa) {
        if (Contrato == 0)
            throw EImportacaoXml(QStringLiteral(
                " - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."));
        if (!VencimentoParcela.isValid() || VencimentoParcela < entrada)
            throw EImportacaoXml(QStringLiteral(" - Operação não realizada! A data de entrada da nota não pode ser maior que a data "
                                                "de vencimento da parcela do título do contrato!"));
    }
    if (cat.exigeOrdemCompraAnimais && OrdensCompraAnimais.isEmpty())
        throw EImportacaoXml(QStringLiteral(" - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na "
                                            "Categoria Informada é Obrigatório."));
    if (cat.solicitaBoletim && Boletins.isEmpty())
        throw EImportacaoXml(QStringLiteral(
            " - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é Obrigatório."));
    for (const TituloImportacao &t : std::as_const(Titulos)) {
        if (t.fornecedor <= 0 || t.fornecedor == Fornecedor)
            continue;
        if (!Confirma || !Confirma(QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de "
                                                  "Entrada.\rDeseja realmente importar a nota, sendo o fornecedor do título "
                                                  "diferente do fornecedor da nota?")))
            throw EImportacaoXml(QStringLiteral(" - Operação não realizada!"));
        break;
    }
    // A CT-e's goods must have come in first: each NF-e it carries, an incoming invoice of the
    // company, closed. The company's own NF-e (its sales, carried for it) are outgoing invoices
    // and are not looked for.
    if (m_doc.tipo == TipoXml::CTe) {
        for (const QString &chave : std::as_const(m_doc.cte.nfesReferenciadas)) {
            if (!CnpjEmpresa.isEmpty() && chave.mid(6, 14).toUpper() == CnpjEmpresa)
                continue;
            const QVariant situacao = valor(m_db, QStringLiteral(
                "SELECT coalesce(situacao, 'A') FROM erp_mat.nota_entrada\n"
                " WHERE codigo_empresa = :E AND chave_acesso = :K AND coalesce(situacao, 'A') <> 'C'\n"
                " ORDER BY situacao = 'F' DESC LIMIT 1"),
                {{QStringLiteral("E"), Empresa}, {QStringLiteral("K"), chave}});
            if (situacao.isNull())
                throw EImportacaoXml(QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada correspondente a Nota informada em "
                                                    "\"Documentos Referenciados\"!\rChave de acesso: ") +
                                     chave + QStringLiteral("\rÉ necessário fazer a entrada dessa nota primeiro."));
            if (situacao.toString() != QLatin1String("F"))
                throw EImportacaoXml(QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos "
                                                    "Referenciados\" não está \"FECHADA\"!\rChave de acesso: ") +
                                     chave + QStringLiteral("\rÉ necessário fechar essa nota primeiro."));
        }
    }
    qint64 chave = 0;
    // While this import writes and closes its invoice, the other stations leave that invoice to it
    // (a session lock: a station that stops releases it).
    executa(m_db, QStringLiteral("SELECT pg_advisory_lock(hashtext('nota_entrada_xml_fechamento:' || :K))"),
            {{QStringLiteral("K"), m_cab.chaveAcesso}});
    struct Libera {
        TDatabase *db;
        QString chave;
        ~Libera()
        {
            try {
                executa(db, QStringLiteral("SELECT pg_advisory_unlock(hashtext('nota_entrada_xml_fechamento:' || :K))"),
                        {{QStringLiteral("K"), chave}});
            } catch (...) {
            }
        }
    } libera{m_db, m_cab.chaveAcesso};
    // A cancellation of the key recorded since the document was loaded (by another station, before
    // this import took the key): nothing is written.
    if (const QString cancelamento = CancelamentoRegistrado(m_db, Empresa, m_cab.chaveAcesso); !cancelamento.isEmpty())
        throw EImportacaoXml(QStringLiteral("Erro ao importar nota ") + m_cab.numeroNota +
                             QStringLiteral(" - Atenção! O documento de chave de acesso %1 está cancelado (%2); não é devido e não "
                                            "será importado.")
                                 .arg(m_cab.chaveAcesso, cancelamento));
    {
        TTransactionScope transacao(m_db);
        // The automatic charges are built again by each attempt.
        const QList<DistribuicaoImportacao> distribuicaoDigitada = Distribuicao;
        try {
            chave = grava(entrada, emissao);
            MarcaAutorizacaoXml(m_db, chave, AutorizacaoConferida, RetidaAprovacao());
            etapa(QStringLiteral("Commit"));
            transacao.Commit();
        } catch (const Exception &e) {
            transacao.Rollback();
            Distribuicao = distribuicaoDigitada;
            throw EImportacaoXml(QStringLiteral("Erro ao importar nota ") + m_cab.numeroNota + QStringLiteral(" - ") + e.Message());
        }
    }
    // The new invoice is closed as the incoming invoices close (stock, book, payables); a failure
    // there leaves it written and open, reported as imported with inconsistencies.
    Fechada = false;
    ErroFechamento.clear();
    etapa(QStringLiteral("Fechamento"));
    try {
        // A cancellation only informed holds the invoice open: the clerk confirms it or not.
        CancelamentoNaoConferido = CancelamentoInformado(m_db, Empresa, m_cab.chaveAcesso);
        if (!CancelamentoNaoConferido.isEmpty())
            throw Exception(CancelamentoNaoConferido + QStringLiteral(": a Nota de Entrada fica aberta; confira o cancelamento com a "
                                                                      "SEFAZ antes de fechá-la ou cancelá-la."));
        if (!TotaisEmAberto.isEmpty())
            throw Exception(TotaisEmAberto + QStringLiteral(" A Nota de Entrada fica aberta; confira o documento antes de fechá-la."));
        notaentrada::TFechamentoNota(m_db).Fecha(chave);
        Fechada = true;
    } catch (const Exception &e) {
        ErroFechamento = e.Message();
    }
    // The import's own closing has run: the invoice is no longer an interrupted import.
    executa(m_db, QStringLiteral("UPDATE erp_mat.nota_entrada SET fechamento_importacao = :F WHERE sequencial_nota_entrada = :N"),
            {{QStringLiteral("F"), Fechada ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("I"))},
             {QStringLiteral("N"), chave}});
    return chave;
}

qint64 TImportacaoXml::grava(const QDate &entrada, const QDate &emissao)
{
    const CategoriaImportacao cat = CategoriaImportacao::Le(m_db, Categoria);
    const bool excecaoUf = cat.transporteInterestadual && ExcecaoUfCategoria(m_db, UfEmpresa, Categoria);
    // One import of a key at a time, and none twice.
    // The lock is the document's (issuer, model, series, number), which two keys of one document share.
    executa(m_db, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('nota_entrada_xml:' || :D))"),
            {{QStringLiteral("D"), documento(m_cab.cnpjEmitente) + u'/' + m_cab.especie + u'/' + m_cab.serie.trimmed() + u'/' +
                                       m_cab.numeroNota.trimmed()}});
    const qint64 existente = NotaImportadaDaChave(m_db, Empresa, m_cab.chaveAcesso);
    if (existente > 0)
        throw Exception(QStringLiteral("Atenção! O documento de chave de acesso %1 já foi importado nesta empresa (Nota de "
                                       "Entrada %2).")
                            .arg(m_cab.chaveAcesso)
                            .arg(existente));
    if (const qint64 mesmo = NotaDoMesmoDocumento(m_db, Empresa, IdEntidade, especie(), m_cab.serie, m_cab.numeroNota); mesmo > 0)
        throw Exception(QStringLiteral("Atenção! O documento %1 série %2 do emitente %3 já foi lançado nesta empresa (Nota de "
                                       "Entrada %4).")
                            .arg(m_cab.numeroNota, m_cab.serie, m_cab.cnpjEmitente)
                            .arg(mesmo));

    // The rows: every row not grouped needs all of its PARA codes.
    QList<LinhaImportacao> linhas = Linhas;
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaImportacao &a, const LinhaImportacao &b) {
        return a.material != b.material ? a.material < b.material : (!a.agrupar && b.agrupar);
    });
    for (const LinhaImportacao &l : linhas) {
        if (l.agrupar)
            continue;
        if (l.material <= 0)
            throw Exception(QStringLiteral(" - Existe campo Para do produto que deve ser informado."));
        if (l.cfopPara.isEmpty())
            throw Exception(QStringLiteral(" - Existe campo Para do CFOP que deve ser informado."));
        if (l.icmsPara.isEmpty())
            throw Exception(QStringLiteral(" - Existe campo Para do ICMS que deve ser informado."));
        if (l.ipiPara.isEmpty())
            throw Exception(QStringLiteral(" - Existe campo Para do IPI que deve ser informado."));
        if (l.pisCofinsPara.isEmpty())
            throw Exception(QStringLiteral(" - Existe campo Para do Pis/Cofins que deve ser informado."));
        ValidaCfopOperacao(m_doc.tipo, m_cab.numeroNota, l.cfopDe, l.cfopPara, UfEmitente, UfEmpresa,
                           excecaoUf);
    }
    // Items that return a storage remittance name it, grouped rows too.
    if (cat.retornoRemessa)
        for (const LinhaImportacao &l : linhas)
            if (l.sequencialNotaSaida <= 0)
                throw Exception(QStringLiteral(" - Existe campo Nota Remessa que deve ser informado."));
    // The entry units must exist (each unit asked once: the items of a document share a few).
    QSet<QString> unidadesVistas;
    for (const LinhaImportacao &l : linhas)
        if (!l.agrupar && !l.unidadeMaterial.trimmed().isEmpty()) {
            const QString unidade = l.unidadeMaterial.trimmed().toUpper();
            if (!unidadesVistas.contains(unidade)) {
                ValidaUnidadeMedida(m_db, l.unidadeMaterial);
                unidadesVistas.insert(unidade);
            }
        }
    // The charges of direct-application materials: the automatic ones, then their sum per material.
    DistribuiCustos(notaReferenciadaFrete());
    for (const DistribuicaoImportacao &d : std::as_const(Distribuicao)) {
        if (d.conta > 0)
            DescricaoContaContabil(m_db, Empresa, d.conta);
        if (d.objetoCusto > 0)
            DescricaoObjetoCusto(m_db, d.objetoCusto);
        ValidaValorDistribuicao(d);
    }
    VerificaDistribuicaoDireta(linhas, Distribuicao);
    // The titles must add up to the document's total, to the cent.
    if (!Titulos.isEmpty()) {
        Currency soma;
        for (const TituloImportacao &t : Titulos)
            soma += t.valor;
        if (soma.cents() != m_cab.valorTotalNumero.cents())
            throw Exception(QStringLiteral("Valor dos Títulos não confere com os itens da nota. Títulos: %1; nota: %2; diferença: "
                                           "%3. Corrija os títulos a pagar.")
                                .arg(valorBr(soma), valorBr(m_cab.valorTotalNumero), valorBr(m_cab.valorTotalNumero - soma)));
    }

    auto categoria = consulta(m_db, QStringLiteral(
        "SELECT coalesce(devolucao, 0), id_modelo_documento_efd, coalesce(nota_complemento, 0)\n"
        "  FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"),
        {{QStringLiteral("C"), Categoria}});
    categoria->Open();
    const bool devolucao = !categoria->IsEmpty() && categoria->Fields[0]->AsInteger() == 1;
    const bool complemento = !categoria->IsEmpty() && categoria->Fields[2]->AsInteger() == 1;

    // The business partner: the supplier (the client of a return), active.
    QVariant fornecedor, cliente;
    if (devolucao) {
        cliente = valor(m_db, QStringLiteral("SELECT min(codigo_cliente) FROM erp_fin.cliente WHERE id_entidade = :I"),
                        {{QStringLiteral("I"), IdEntidade}});
        if (cliente.isNull())
            throw Exception(QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."));
    } else {
        fornecedor = valor(m_db, QStringLiteral("SELECT min(codigo_fornecedor) FROM erp_mat.fornecedor WHERE id_entidade = :I"),
                           {{QStringLiteral("I"), IdEntidade}});
        if (fornecedor.isNull())
            throw Exception(QStringLiteral(" - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."));
        Fornecedor = fornecedor.toLongLong();
    }
    if (EntidadeAtiva(IdEntidade) != 1)
        throw Exception(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                                       "Entidades!"));

    // The header.
    etapa(QStringLiteral("Cabecalho"));
    const bool nfe = m_doc.tipo == TipoXml::NFe;
    const qint64 nota = ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada"));
    const QString especie = this->especie();
    auto cidade = [&](const QString &ibge) -> QVariant {
        if (ibge.isEmpty())
            return {};
        return valor(m_db, QStringLiteral("SELECT min(id_cidade) FROM erp_fin.cidade WHERE codigo_municipio_ibge::text = :M"),
                     {{QStringLiteral("M"), ibge}});
    };
    executa(m_db, QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, codigo_cliente, codigo_empresa,\n"
        "       nota_entrada, serie, especie, id_modelo_documento_efd, data_emissao, data_entrada, despesas_acessorias,\n"
        "       valor_total, descontos, total_produtos, valor_servico, valor_ipi, frete, substituicao_icms, peso_bruto,\n"
        "       peso_liquido, especie_volumes, placa_veiculo, uf_placa, tipo_frete, uf, chave_acesso, senha,\n"
        "       sequencial_categoria_entrada, usuario, origem_frete, destino_frete, conferida, situacao, origem, codigo_indice,\n"
        "       importada, valor_imposto_importacao, arquivo_xml, documento, id_contrato, vencimento_parcela, valor_seguro,\n"
        "       valor_fcp, valor_fcp_st, valor_ipi_devolvido, valor_icms_desonerado, fechamento_importacao)\n"
        "VALUES (:N, :FORNECEDOR, :CLIENTE, :EMPRESA, :NUMERO, :SERIE, :ESPECIE,\n"
        "        (SELECT min(id_modelo_documento_efd) FROM erp_fis.modelo_documento_efd WHERE codigo = :MODELO),\n"
        "        :EMISSAO, :ENTRADA, :DESPESAS, :TOTAL, :DESCONTOS, :PRODUTOS, :SERVICO, :IPI, :FRETE, :ST, :PESOB, :PESOL,\n"
        "        :ESPVOL, :PLACA, :UFPLACA, :TIPOFRETE, :UF, :CHAVE, nextval('erp_mat.sq_senha_nota'), :CATEGORIA, :USUARIO,\n"
        "        :ORIGEM, :DESTINO, 'N', 'A', 'M', 1, 1, :VII, :XML, :NUMERO, :CONTRATO, :VENCPARCELA, :VSEG, :VFCP, :VFCPST,\n"
        "        :VIPIDEVOL, :VDESON, 'P')"),
            {{QStringLiteral("N"), nota},
             {QStringLiteral("FORNECEDOR"), devolucao ? QVariant() : fornecedor},
             {QStringLiteral("CLIENTE"), cliente},
             {QStringLiteral("EMPRESA"), Empresa},
             {QStringLiteral("NUMERO"), m_cab.numeroNota.toLongLong()},
             {QStringLiteral("SERIE"), m_cab.serie},
             {QStringLiteral("ESPECIE"), especie},
             {QStringLiteral("MODELO"), m_cab.especie},
             {QStringLiteral("EMISSAO"), emissao},
             {QStringLiteral("ENTRADA"), entrada},
             {QStringLiteral("DESPESAS"), cur(v(m_cab.despesasAcessorias))},
             {QStringLiteral("TOTAL"), cur(v(m_cab.valorTotal))},
             {QStringLiteral("DESCONTOS"), cur(v(m_cab.descontos))},
             {QStringLiteral("PRODUTOS"), cur(v(m_cab.totalProdutos))},
             {QStringLiteral("SERVICO"), cur(v(m_cab.valorServico))},
             {QStringLiteral("IPI"), cur(v(m_cab.valorIpiNota))},
             {QStringLiteral("FRETE"), cur(v(m_cab.valorFrete))},
             {QStringLiteral("ST"), cur(v(m_cab.substituicaoIcms))},
             {QStringLiteral("PESOB"), cur(v(m_cab.pesoBruto))},
             {QStringLiteral("PESOL"), cur(v(m_cab.pesoLiquido))},
             {QStringLiteral("ESPVOL"), m_cab.especieVolumes},
             {QStringLiteral("PLACA"), m_cab.placaTransporte},
             {QStringLiteral("UFPLACA"), m_cab.ufTransportadora},
             {QStringLiteral("TIPOFRETE"), nfe ? (m_cab.modalidadeFrete == QLatin1String("C") ? QStringLiteral("C")
                                                                                               : QStringLiteral("F"))
                                               : QStringLiteral("C")},
             {QStringLiteral("UF"), UfEmitente},
             {QStringLiteral("CHAVE"), m_cab.chaveAcesso},
             {QStringLiteral("CATEGORIA"), Categoria},
             {QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper()},
             {QStringLiteral("ORIGEM"), nfe ? QVariant() : cidade(m_cab.municipioOrigem)},
             {QStringLiteral("DESTINO"), nfe ? QVariant() : cidade(m_cab.municipioDestino)},
             {QStringLiteral("XML"), QString::fromUtf8(Xml)},
             {QStringLiteral("CONTRATO"), cat.contratoDespesa ? QVariant(Contrato) : QVariant()},
             {QStringLiteral("VENCPARCELA"), cat.contratoDespesa ? QVariant(VencimentoParcela) : QVariant(QMetaType(QMetaType::QDate))},
             // The other parts of the document's total (a CT-e has none of them).
             {QStringLiteral("VII"), cur(nfe ? v(m_doc.nfe.totais.vII) : Currency())},
             {QStringLiteral("VSEG"), cur(nfe ? v(m_doc.nfe.totais.vSeg) : Currency())},
             {QStringLiteral("VFCP"), cur(nfe ? v(m_doc.nfe.totais.vFCP) : Currency())},
             {QStringLiteral("VFCPST"), cur(nfe ? v(m_doc.nfe.totais.vFCPST) : Currency())},
             {QStringLiteral("VIPIDEVOL"), cur(nfe ? v(m_doc.nfe.totais.vIPIDevol) : Currency())},
             {QStringLiteral("VDESON"), cur(nfe ? v(m_doc.nfe.totais.vICMSDeson) : Currency())}});

    // The documents linked by the category: animal purchase orders, return occurrence reports, and
    // the purchase orders this invoice delivers (settled once its items are written, below, or by
    // the closing).
    etapa(QStringLiteral("Vinculos"));
    if (cat.exigeOrdemCompraAnimais)
        for (qint64 oc : std::as_const(OrdensCompraAnimais))
            try {
                executa(m_db, QStringLiteral("INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (sequencial_nota_entrada, "
                                             "id_ordem_compra_gado) VALUES (:N, :O)"),
                        {{QStringLiteral("N"), nota}, {QStringLiteral("O"), oc}});
            } catch (const Exception &e) {
                throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") +
                                e.Message());
            }
    if (cat.solicitaBoletim)
        for (qint64 bo : std::as_const(Boletins))
            try {
                executa(m_db, QStringLiteral(
                    "UPDATE erp_ven.boletim_ocorrencia_dev SET sequencial_nota_entrada = :N,\n"
                    "       nota_entrada = CASE WHEN :IMPRIME = 0 THEN 1 ELSE nota_entrada END\n"
                    " WHERE id_boletim_ocorrencia_dev = :B AND coalesce(operacao, ' ') <> 'R'"),
                        {{QStringLiteral("N"), nota}, {QStringLiteral("B"), bo},
                         {QStringLiteral("IMPRIME"), cat.imprimeNotaDevolucao ? 1 : 0}});
            } catch (const Exception &e) {
                throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o B.O.!") + e.Message());
            }
    if (!OrdensCompra.isEmpty())
        executa(m_db, QStringLiteral(
            "INSERT INTO erp_mat.ordem_compra_entregue (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra)\n"
            "SELECT DISTINCT :N, o.numero_ordem_compra, o.ano_ordem_compra FROM erp_mat.ordem_compra o\n"
            " WHERE o.ano_ordem_compra::text || '/' || o.numero_ordem_compra::text = ANY (string_to_array(:ORDENS, chr(31)))"),
                {{QStringLiteral("N"), nota}, {QStringLiteral("ORDENS"), OrdensCompra.join(QChar(0x1f))}});

    // The supplier's product codes, kept as the supplier writes them.
    etapa(QStringLiteral("MaterialFornecedor"));
    if (!devolucao) {
        QStringList materiaisLinha, codigosLinha;
        for (const LinhaImportacao &l : linhas) {
            const QString codigo = l.produtoDe.trimmed();
            if (codigo.isEmpty() || l.material <= 0)
                continue;
            materiaisLinha << QString::number(l.material);
            codigosLinha << codigo;
        }
        if (!codigosLinha.isEmpty())
            executa(m_db, QStringLiteral(
                "INSERT INTO erp_mat.material_fornecedor (codigo_fornecedor, codigo_material, descricao, codigo_unidade_medida,\n"
                "       codigo_material_fornecedor)\n"
                "SELECT DISTINCT CAST(:F AS integer), m.codigo_material, m.descricao, m.codigo_unidade_medida, x.codigo\n"
                "  FROM unnest(string_to_array(CAST(:M AS text), ',')::bigint[], string_to_array(CAST(:P AS text), chr(31)))\n"
                "       AS x(material, codigo)\n"
                "  JOIN erp_mat.material m ON m.codigo_material = x.material\n"
                " WHERE NOT EXISTS (SELECT 1 FROM erp_mat.material_fornecedor y WHERE y.codigo_fornecedor = CAST(:F AS integer)\n"
                "                      AND y.codigo_material = x.material AND y.codigo_material_fornecedor = x.codigo)"),
                    {{QStringLiteral("F"), Fornecedor}, {QStringLiteral("M"), materiaisLinha.join(QLatin1Char(','))},
                     {QStringLiteral("P"), codigosLinha.join(kSeparador)}});
    }

    // Joining: consecutive rows of one material form one item.
    etapa(QStringLiteral("Itens"));
    struct Item {
        LinhaImportacao l;
        Currency quantidadeConvertida;
    };
    QList<Item> itens;
    for (const LinhaImportacao &l : linhas) {
        if (itens.isEmpty() || itens.last().l.material != l.material ||
            itens.last().l.sequencialNotaSaida != l.sequencialNotaSaida) {
            if (!devolucao && !complemento && !l.agrupar && l.QuantidadeConvertida() <= Currency())
                throw Exception(QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é "
                                               "necessário que a quantidade esteja preenchida! Por Favor Verifique os itens!"));
            Item novo{l, Currency()};
            novo.l.quantidade = Currency();
            for (Currency *c : {&novo.l.valor, &novo.l.desconto, &novo.l.frete, &novo.l.seguro, &novo.l.despesas, &novo.l.baseIcms,
                                &novo.l.valorIcms, &novo.l.baseIcmsSt, &novo.l.valorIcmsSt, &novo.l.baseIpi, &novo.l.valorIpi,
                                &novo.l.basePis, &novo.l.valorPis, &novo.l.baseCofins, &novo.l.valorCofins,
                                &novo.l.baseStRetido, &novo.l.valorStRetido, &novo.l.valorDesonerado,
                                &novo.l.valorImpostoImportacao})
                *c = Currency();
            itens << novo;
        }
        Item &it = itens.last();
        if (l.agrupar) {
            it.l.quantidade = l.quantidade;
            it.quantidadeConvertida = l.QuantidadeConvertida();
        } else {
            it.l.quantidade += l.quantidade;
            it.quantidadeConvertida += l.QuantidadeConvertida();
            it.l.cfopPara = l.cfopPara;
            it.l.icmsPara = l.icmsPara;
            it.l.ipiPara = l.ipiPara;
            it.l.pisCofinsPara = l.pisCofinsPara;
        }
        if (l.almoxarifado > 0)
            it.l.almoxarifado = l.almoxarifado;
        it.l.aliquotaIcms = l.aliquotaIcms;
        it.l.reducaoIcms = l.reducaoIcms;
        it.l.aliquotaIcmsSt = l.aliquotaIcmsSt;
        it.l.aliquotaIpi = l.aliquotaIpi;
        it.l.aliquotaPis = l.aliquotaPis;
        it.l.aliquotaCofins = l.aliquotaCofins;
        it.l.aliquotaStRetido = l.aliquotaStRetido;
        it.l.valor += l.valor;
        it.l.desconto += l.desconto;
        it.l.frete += l.frete;
        it.l.seguro += l.seguro;
        it.l.despesas += l.despesas;
        it.l.baseIcms += l.baseIcms;
        it.l.valorIcms += l.valorIcms;
        it.l.baseIcmsSt += l.baseIcmsSt;
        it.l.valorIcmsSt += l.valorIcmsSt;
        it.l.baseIpi += l.baseIpi;
        it.l.valorIpi += l.valorIpi;
        it.l.basePis += l.basePis;
        it.l.valorPis += l.valorPis;
        it.l.baseCofins += l.baseCofins;
        it.l.valorCofins += l.valorCofins;
        it.l.baseStRetido += l.baseStRetido;
        it.l.valorStRetido += l.valorStRetido;
        it.l.valorDesonerado += l.valorDesonerado;
        it.l.valorImpostoImportacao += l.valorImpostoImportacao;
    }

    // The DE-PARA memory of the category and the conversion factors of the units.
    etapa(QStringLiteral("DePara"));
    // What each DE code of each table was told last.
    struct Lembranca {
        const char *tabela, *de, *para;
        QString codigoDe, codigoPara;
    };
    QList<Lembranca> lembrancas;
    QHash<QString, qsizetype> posicaoLembranca;
    auto lembra = [&](const char *tabela, const char *de, const char *para, const QString &codigoDe, const QString &codigoPara) {
        if (codigoDe.isEmpty() || codigoPara.isEmpty())
            return;
        const QString chave = QLatin1String(tabela) + kSeparador + codigoDe;
        const auto it = posicaoLembranca.constFind(chave);
        if (it != posicaoLembranca.constEnd()) {
            lembrancas[it.value()].codigoPara = codigoPara;
            return;
        }
        posicaoLembranca.insert(chave, lembrancas.size());
        lembrancas << Lembranca{tabela, de, para, codigoDe, codigoPara};
    };
    for (const LinhaImportacao &l : linhas) {
        if (!l.unidadeDe.isEmpty() && l.material > 0 && l.unidadeDe.toUpper() != l.unidadeMaterial.toUpper()) {
            auto q = consulta(m_db, QStringLiteral("UPDATE erp_mat.conversao_unidade SET fator = :F\n"
                                                   " WHERE codigo_material = :M AND upper(unidade_medida_conversao) = :U"),
                              {{QStringLiteral("F"), cur(l.fator)}, {QStringLiteral("M"), l.material},
                               {QStringLiteral("U"), l.unidadeDe.toUpper()}});
            q->ExecSQL();
            if (q->RowsAffected() == 0)
                throw Exception(QStringLiteral("Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo de "
                                               "unidade %1 ou informar manualmente um tipo de unidade já cadastrado.")
                                    .arg(l.unidadeDe.toUpper()));
        }
        if (l.agrupar || Automatico)
            continue;
        lembra("depara_natureza_operacao", "codigo_natureza_operacao_de", "codigo_natureza_operacao_para", l.cfopDe, l.cfopPara);
        lembra("depara_situacao_tributaria", "codigo_st_de", "codigo_st_para",
               l.icmsDe.isEmpty() ? QStringLiteral("000") : l.icmsDe, pad3(l.icmsPara));
        lembra("depara_situacao_tributaria_ipi", "codigo_situacao_ipi_de", "codigo_situacao_ipi_para",
               l.ipiDe.isEmpty() ? QStringLiteral("049") : pad3(l.ipiDe), pad3(l.ipiPara));
        lembra("depara_st_pis_cofins", "codigo_st_pis_cofins_de", "codigo_st_pis_cofins_para", l.pisCofinsDe, l.pisCofinsPara);
    }
    for (const Lembranca &l : lembrancas)
        executa(m_db, QStringLiteral("INSERT INTO erp_mat.%1 (sequencial_categoria_entrada, %2, %3) VALUES (:C, :D, :P)\n"
                                     "ON CONFLICT (sequencial_categoria_entrada, %2) DO UPDATE SET %3 = EXCLUDED.%3")
                          .arg(QLatin1String(l.tabela), QLatin1String(l.de), QLatin1String(l.para)),
                {{QStringLiteral("C"), Categoria}, {QStringLiteral("D"), l.codigoDe}, {QStringLiteral("P"), l.codigoPara}});
    // A CT-e: each mapped row's choice stored under its component's name, once (a stored one stays).
    if (!nfe)
        for (const LinhaImportacao &l : linhas) {
            if (l.material <= 0)
                continue;
            executa(m_db, QStringLiteral(
                "INSERT INTO erp_mat.parametro_import_xml_cte (sequencial_categoria_entrada, material_descricao_de, codigo_material,\n"
                "       unidade_medida, cst_icms, aliquota_icms, cst_ipi, aliquota_ipi, cst_pis_cofins, aliquota_pis, aliquota_cofins)\n"
                "VALUES (:C, upper(:D), :M, :U, :ICMS, :AICMS, :IPI, :AIPI, :PIS, :APIS, :ACOFINS)\n"
                "ON CONFLICT (sequencial_categoria_entrada, material_descricao_de) DO NOTHING"),
                    {{QStringLiteral("C"), Categoria}, {QStringLiteral("D"), l.descricao}, {QStringLiteral("M"), l.material},
                     {QStringLiteral("U"), l.unidadeMaterial}, {QStringLiteral("ICMS"), l.icmsPara},
                     {QStringLiteral("AICMS"), cur(l.aliquotaIcms)}, {QStringLiteral("IPI"), l.ipiPara},
                     {QStringLiteral("AIPI"), cur(l.aliquotaIpi)}, {QStringLiteral("PIS"), l.pisCofinsPara},
                     {QStringLiteral("APIS"), cur(l.aliquotaPis)}, {QStringLiteral("ACOFINS"), cur(l.aliquotaCofins)}});
        }

    // The items. The situations' kinds are read once per code.
    const bool industrial =
        valor(m_db, QStringLiteral("SELECT erp_fis.estabelecimento_industrial(:E)"),
              {{QStringLiteral("E"), Empresa}})
            .toInt() == 1;
    QHash<QString, QVariantList> situacoes;
    auto situacao = [&](const QString &tipo, const QString &codigo, const QString &sql) {
        const QString chave = tipo + kSeparador + codigo;
        if (!situacoes.contains(chave)) {
            auto q = consulta(m_db, sql, {{QStringLiteral("S"), codigo}});
            q->Open();
            QVariantList r;
            if (!q->IsEmpty())
                for (int i = 0; i < q->FieldCount(); ++i)
                    r << q->Fields[i]->AsVariant();
            situacoes.insert(chave, r);
        }
        return situacoes.value(chave);
    };
    auto tipoSituacaoIpi = [&](const QString &codigo) -> QVariant {
        const QVariantList r = situacao(QStringLiteral("IPI"), codigo, QStringLiteral(
            "SELECT codigo_tipo_tributacao FROM erp_fis.situacao_tributaria_ipi\n"
            " WHERE codigo_situacao_ipi IN (CAST(:S AS varchar), ltrim(CAST(:S AS varchar), '0'), right(CAST(:S AS varchar), 2))\n"
            " ORDER BY length(codigo_situacao_ipi) DESC LIMIT 1"));
        return r.isEmpty() ? QVariant() : r[0];
    };
    auto situacaoIpiExiste = [&](const QString &codigo) {
        return !situacao(QStringLiteral("IPIEXISTE"), codigo, QStringLiteral(
            "SELECT 1 FROM erp_fis.situacao_tributaria_ipi\n"
            " WHERE codigo_situacao_ipi IN (CAST(:S AS varchar), ltrim(CAST(:S AS varchar), '0'), right(CAST(:S AS varchar), 2))"))
                    .isEmpty();
    };
    auto situacaoIcms = [&](const QString &codigo) {
        return situacao(QStringLiteral("ICMS"), codigo, QStringLiteral(
            "SELECT codigo_tipo_tributacao, coalesce(substituicao_tributaria, 0) FROM erp_fis.situacao_tributaria\n"
            " WHERE codigo_situacao_tributaria = :S"));
    };
    auto situacaoPisCofins = [&](const QString &codigo) {
        return situacao(QStringLiteral("PISCOFINS"), codigo, QStringLiteral(
            "SELECT codigo_tipo_tributacao, coalesce(tributado_aliquota_zero, 0) FROM erp_fis.situacao_tributaria_pis_cofins\n"
            " WHERE codigo_situacao_pis_cofins = :S"));
    };
    // The stores of the items' materials, asked for all of them at once (the item's check below
    // finds each pair here).
    {
        QStringList almoxarifados, materiais;
        for (const Item &it : std::as_const(itens))
            if (it.l.almoxarifado > 0 && !situacoes.contains(QStringLiteral("ESTOQUE") + kSeparador +
                                                             QStringLiteral("%1/%2").arg(it.l.almoxarifado).arg(it.l.material))) {
                almoxarifados << QString::number(it.l.almoxarifado);
                materiais << QString::number(it.l.material);
            }
        if (!almoxarifados.isEmpty()) {
            for (qsizetype i = 0; i < almoxarifados.size(); ++i)
                situacoes.insert(QStringLiteral("ESTOQUE") + kSeparador + almoxarifados[i] + u'/' + materiais[i], QVariantList());
            auto q = consulta(m_db, QStringLiteral(
                "SELECT e.codigo_almoxarifado, e.codigo_material FROM erp_mat.estoque e\n"
                "  JOIN unnest(string_to_array(CAST(:A AS text), ',')::integer[], string_to_array(CAST(:M AS text), ',')::integer[])\n"
                "       AS x(almoxarifado, material) ON e.codigo_almoxarifado = x.almoxarifado AND e.codigo_material = x.material"),
                              {{QStringLiteral("A"), almoxarifados.join(u',')}, {QStringLiteral("M"), materiais.join(u',')}});
            for (q->Open(); !q->Eof(); q->Next())
                situacoes.insert(QStringLiteral("ESTOQUE") + kSeparador + q->Fields[0]->AsString() + u'/' + q->Fields[1]->AsString(),
                                 QVariantList{1});
        }
    }
    std::unique_ptr<TQuery> insereItem;
    const Currency totalDocumento = v(m_cab.valorTotal);
    for (Item &it : itens) {
        LinhaImportacao &l = it.l;
        // The cost of the goods with what the document adds to it: expenses, freight and insurance
        // (RIR/2018 art. 301 §1º), the base of a credit the document does not give one of.
        const Currency base = centavosPar(l.valor) - centavosPar(l.desconto) + centavosPar(l.despesas) + centavosPar(l.frete) +
                              centavosPar(l.seguro);
        // IPI: credited only under a taxed situation.
        // An unknown situation is refused rather than credited.
        const QVariant tipoIpi = tipoSituacaoIpi(pad3(l.ipiPara));
        if (tipoIpi.isNull() && !situacaoIpiExiste(pad3(l.ipiPara)))
            throw Exception(QStringLiteral("IPI inválido."));
        const bool creditaIpi = tipoIpi.toInt() == 1;
        const Currency aliquotaIpi = creditaIpi ? l.aliquotaIpi : Currency();
        const Currency baseIpi = !creditaIpi ? Currency() : !nfe ? totalDocumento : l.baseIpi > Currency() ? l.baseIpi : base;
        // A value the document gives is kept; the rate makes one only where it gives none.
        if (aliquotaIpi > Currency() && l.valorIpi == Currency())
            l.valorIpi = centavosPar(mulDiv(aliquotaIpi, baseIpi, 100));
        // ICMS.
        const QVariantList st = situacaoIcms(pad3(l.icmsPara));
        if (st.isEmpty())
            throw Exception(QStringLiteral("ICMS inválido."));
        // A taxed situation keeps the tax the document charged; it is a credit of the month only for
        // goods bought to resell or make (not use and consumption, nor a fixed asset's CIAP share).
        const bool icmsTributado = st[0].toInt() == 1;
        const bool creditaIcms = erp::incoming::CreditaIcmsNoMes(erp::incoming::Cfop(l.cfopPara), icmsTributado, industrial);
        const bool creditaSt = !st.isEmpty() && st[1].toInt() == 1;
        // PIS/COFINS.
        const QVariantList pc = situacaoPisCofins(l.pisCofinsPara);
        if (pc.isEmpty())
            throw Exception(QStringLiteral("PIS/Cofins inválido."));
        const bool creditaPisCofins = pc[0].toInt() == 1 && pc[1].toInt() != 1;
        // The store must keep the material.
        if (l.almoxarifado > 0
            && situacao(QStringLiteral("ESTOQUE"), QStringLiteral("%1/%2").arg(l.almoxarifado).arg(l.material), QStringLiteral(
                   "SELECT 1 FROM erp_mat.estoque WHERE codigo_almoxarifado::text || '/' || codigo_material::text = :S"))
                   .isEmpty())
            throw Exception(QStringLiteral("ATENÇÃO: O almoxarifado %1 não está permitido para o material/produto %2!\r\n"
                                           "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.")
                                .arg(l.almoxarifado)
                                .arg(l.material));
        // The PIS/COFINS credit of an NF-e item is worked on what the goods cost the company, the
        // same base above (Leis 10.637/2002 and 10.833/2003 art. 3º: the cost of acquisition,
        // RIR/2018 art. 301 §1º), under either mapping: the base the supplier states is the one of
        // its own debit, and its value is of that base. The credit is the rate on the cost: the
        // document's value where the document's base is that cost, else worked here.
        const Currency basePis = !nfe ? l.basePis : base;
        const Currency baseCofins = !nfe ? l.baseCofins : base;
        Currency valorPis = creditaPisCofins && (!nfe || l.basePis == base) ? l.valorPis : Currency();
        Currency valorCofins = creditaPisCofins && (!nfe || l.baseCofins == base) ? l.valorCofins : Currency();
        const Currency aliquotaPis = creditaPisCofins ? l.aliquotaPis : Currency();
        const Currency aliquotaCofins = creditaPisCofins ? l.aliquotaCofins : Currency();
        if (aliquotaPis > Currency() && valorPis == Currency())
            valorPis = centavosPar(mulDiv(aliquotaPis, basePis, 100));
        if (aliquotaCofins > Currency() && valorCofins == Currency())
            valorCofins = centavosPar(mulDiv(aliquotaCofins, baseCofins, 100));

        const Currency mercadoria = l.valor - l.desconto;
        const Currency qtd = it.quantidadeConvertida;
        if (!insereItem)
            insereItem = consulta(m_db, QLatin1String(kInsereItem) + QLatin1String(kValoresItem));
        liga(insereItem.get(),
                {{QStringLiteral("N"), nota},
                 {QStringLiteral("MATERIAL"), l.material},
                 ChaveOuNulo(QStringLiteral("NOTASAIDA"), l.sequencialNotaSaida),
                 ChaveOuNulo(QStringLiteral("ALMOX"), l.almoxarifado),
                 {QStringLiteral("QTD"), cur(qtd > Currency() ? qtd : Currency())},
                 {QStringLiteral("QTDCONV"), cur(qtd > Currency() ? l.quantidade : Currency())},
                 {QStringLiteral("UNIDADE"), l.unidadeMaterial},
                 {QStringLiteral("MERCADORIA"), cur(mercadoria)},
                 {QStringLiteral("TOTAL"), cur(ValorTotalItem(mercadoria, l.valorIpi, l.valorIcmsSt))},
                 {QStringLiteral("UNITARIO"), cur(qtd > Currency() ? l.valor / qtd.toDouble() : l.valor)},
                 {QStringLiteral("UNITARIOITEM"),
                  cur(l.quantidade > Currency() ? l.valor / l.quantidade.toDouble() : Currency())},
                 {QStringLiteral("DESCONTO"), cur(l.desconto)},
                 {QStringLiteral("DESPESAS"), cur(l.despesas)},
                 {QStringLiteral("FRETE"), cur(l.frete)},
                 {QStringLiteral("SEGURO"), cur(l.seguro)},
                 {QStringLiteral("CFOP"), l.cfopPara},
                 {QStringLiteral("ICMS"), pad3(l.icmsPara)},
                 {QStringLiteral("IPI"), l.ipiPara},
                 {QStringLiteral("PIS"), l.pisCofinsPara},
                 {QStringLiteral("VIPI"), cur(l.valorIpi)},
                 {QStringLiteral("AIPI0"), cur(l.aliquotaIpi)},
                 {QStringLiteral("CIPI"), creditaIpi ? 1 : 0},
                 {QStringLiteral("AIPI"), cur(aliquotaIpi)},
                 {QStringLiteral("BIPI"), cur(baseIpi)},
                 {QStringLiteral("CICMS"), creditaIcms ? 1 : 0},
                 {QStringLiteral("CST"), creditaSt ? 1 : 0},
                 {QStringLiteral("AICMS"), cur(icmsTributado ? l.aliquotaIcms : Currency())},
                 {QStringLiteral("VICMS"), cur(icmsTributado ? l.valorIcms : Currency())},
                 {QStringLiteral("BICMS"), cur(l.baseIcms)},
                 {QStringLiteral("RED"), cur(l.reducaoIcms)},
                 {QStringLiteral("BST"), cur(l.baseIcmsSt)},
                 {QStringLiteral("AST"), cur(l.aliquotaIcmsSt)},
                 {QStringLiteral("VST"), cur(l.valorIcmsSt)},
                 {QStringLiteral("CPIS"), creditaPisCofins ? 1 : 0},
                 {QStringLiteral("APIS"), cur(aliquotaPis)},
                 {QStringLiteral("ACOFINS"), cur(aliquotaCofins)},
                 {QStringLiteral("BPIS"), cur(basePis)},
                 {QStringLiteral("BCOFINS"), cur(baseCofins)},
                 {QStringLiteral("VPIS"), cur(valorPis)},
                 {QStringLiteral("VCOFINS"), cur(valorCofins)},
                 {QStringLiteral("BRET"), cur(l.baseStRetido)},
                 {QStringLiteral("VRET"), cur(l.valorStRetido)},
                 {QStringLiteral("ARET"), cur(l.aliquotaStRetido)},
                 {QStringLiteral("VII"), cur(l.valorImpostoImportacao)},
                 {QStringLiteral("VDESON"), cur(l.valorDesonerado)},
                 ChaveOuNulo(QStringLiteral("RICMS"), Automatico ? l.regraIcms : 0),
                 ChaveOuNulo(QStringLiteral("RIPI"), Automatico ? l.regraIpi : 0),
                 ChaveOuNulo(QStringLiteral("RPIS"), Automatico ? l.regraPisCofins : 0),
                 {QStringLiteral("LIB"), Automatico ? QStringLiteral("0") : QStringLiteral("1")},
                 {QStringLiteral("APDIRETA"), l.aplicacaoDireta ? 1 : 0},
                 ChaveOuNulo(QStringLiteral("QCX"), l.quantidadeCaixa),
                 {QStringLiteral("EMPRESA"), Empresa}});
        insereItem->ExecSQL();
        // Parsed and planned once for the document's items, once every value has had a type.
        PrepareForReuse(*insereItem);
    }

    // The purchase orders linked above are settled now, with the items written, when the invoice
    // comes in before the day the company settles them at the closing instead (or it has no such
    // day); from that day on the closing settles them.
    if (!OrdensCompra.isEmpty()) {
        etapa(QStringLiteral("OrdemCompra"));
        if (valor(m_db, QStringLiteral("SELECT coalesce((SELECT CAST(:D AS date) < c.inicio_baixa_oc_fechamento::date\n"
                                       "                   FROM erp.config_erp c LIMIT 1), true)"),
                  {{QStringLiteral("D"), entrada}})
                .toBool())
            executa(m_db, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__atualizaordemcompra(:N)"), {{QStringLiteral("N"), nota}});
    }

    // The documents a CT-e refers to, linked when the category relates documents: the company's own
    // incoming or outgoing invoice of each key, or the key itself when the company has none.
    etapa(QStringLiteral("Documentos"));
    if (!nfe && valor(m_db, QStringLiteral("SELECT coalesce(max(relacionar_documentos), 0) FROM erp_mat.categoria_nota_entrada\n"
                                           " WHERE sequencial_categoria_entrada = :C"),
                      {{QStringLiteral("C"), Categoria}}).toInt() == 1) {
        QStringList chaves = m_doc.cte.nfesReferenciadas;
        chaves << m_doc.cte.ctesComplementados;
        for (const QString &chave : std::as_const(chaves)) {
            const DocumentoPelaChave d = DocumentoDaChave(chave);
            executa(m_db, QStringLiteral(
                "INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo,\n"
                "       nota_entrada_relacionada, nota_saida_relacionada, modelo, serie, numero_documento, chave_acesso)\n"
                "SELECT nextval('erp_mat.sq_nota_entrada_documentos'), :N,\n"
                "       CASE WHEN e.sequencial_nota_entrada IS NOT NULL THEN 'E' WHEN s.sequencial_nota IS NOT NULL THEN 'S' ELSE 'I' END,\n"
                "       e.sequencial_nota_entrada, s.sequencial_nota,\n"
                "       CASE WHEN e.sequencial_nota_entrada IS NULL AND s.sequencial_nota IS NULL THEN :MODELO ELSE 'NFE' END,\n"
                "       :SERIE, CAST(:NUMERO AS bigint), CAST(:K AS varchar)\n"
                "  FROM (SELECT 1) x\n"
                "  LEFT JOIN LATERAL (SELECT min(n.sequencial_nota_entrada) AS sequencial_nota_entrada FROM erp_mat.nota_entrada n\n"
                "                      WHERE n.codigo_empresa = :E AND n.chave_acesso = CAST(:K AS varchar)\n"
                "                        AND n.sequencial_nota_entrada <> :N AND coalesce(n.situacao, 'A') <> 'C') e ON true\n"
                "  LEFT JOIN LATERAL (SELECT min(f.sequencial_nota) AS sequencial_nota FROM erp_nfe.nota_fiscal f\n"
                "                      WHERE f.chave_acesso = CAST(:K AS varchar) AND f.tipo_documento = 1) s ON true"),
                    {{QStringLiteral("N"), nota}, {QStringLiteral("E"), Empresa}, {QStringLiteral("K"), chave},
                     {QStringLiteral("MODELO"), d.modelo == QLatin1String("57") ? QStringLiteral("CTE") : QStringLiteral("NFE")},
                     {QStringLiteral("SERIE"), d.serie}, {QStringLiteral("NUMERO"), d.numero}});
        }
        // The paper invoices it carried: a producer's invoice of the same day, kind, number and series
        // (and value, when the CT-e gives one) is linked; any other invoice of model 1 or 4 is
        // recorded as it stands; another model, only the link itself.
        for (const NotaPapelXml &p : std::as_const(m_doc.cte.notasPapel)) {
            const QString mod = QString::number(p.modelo.trimmed().toInt());
            const QString modelo = mod == QLatin1String("1") ? QStringLiteral("NF") : mod == QLatin1String("4") ? QStringLiteral("NFP") : QString();
            if (modelo.isEmpty()) {
                executa(m_db, QStringLiteral("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada)\n"
                                             "VALUES (nextval('erp_mat.sq_nota_entrada_documentos'), :N)"),
                        {{QStringLiteral("N"), nota}});
                continue;
            }
            const QDate emissaoPapel = QDate::fromString(p.dataEmissao.left(10), Qt::ISODate);
            const Currency valorPapel = v(p.valor);
            executa(m_db, QStringLiteral(
                "INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, modelo,\n"
                "       id_nota_fiscal_produtor, serie, numero_documento, data_emissao)\n"
                "SELECT nextval('erp_mat.sq_nota_entrada_documentos'), :N, CASE WHEN r.id IS NULL THEN 'I' ELSE 'R' END, :MODELO, r.id,\n"
                "       CASE WHEN r.id IS NULL THEN CAST(:SERIE AS varchar) END, CASE WHEN r.id IS NULL THEN CAST(:NUMERO AS bigint) END,\n"
                "       CASE WHEN r.id IS NULL THEN CAST(:EMISSAO AS date) END\n"
                "  FROM (SELECT 1) x\n"
                "  LEFT JOIN LATERAL (SELECT min(f.id_nota_fiscal_produtor) AS id FROM erp_pec.nota_fiscal_produtor f\n"
                "                      WHERE coalesce(f.chave_acesso, '') = '' AND f.data_emissao::date = CAST(:EMISSAO AS date)\n"
                "                        AND f.especie = :MODELO AND f.numero_nota_fiscal_produtor = CAST(:NUMERO AS bigint)\n"
                "                        AND f.serie = CAST(:SERIE AS varchar)\n"
                "                        AND (CAST(:VALOR AS numeric) = 0 OR f.valor_total = CAST(:VALOR AS numeric))) r ON true"),
                    {{QStringLiteral("N"), nota}, {QStringLiteral("MODELO"), modelo}, {QStringLiteral("SERIE"), p.serie.trimmed()},
                     {QStringLiteral("NUMERO"), p.numero.trimmed().toLongLong()},
                     {QStringLiteral("EMISSAO"), emissaoPapel.isValid() ? QVariant(emissaoPapel) : QVariant(QMetaType(QMetaType::QDate))},
                     {QStringLiteral("VALOR"), valorPapel}});
        }
    }

    // The financial distribution.
    etapa(QStringLiteral("Distribuicao"));
    for (const DistribuicaoImportacao &d : Distribuicao)
        executa(m_db, QStringLiteral(
            "INSERT INTO erp_mat.objeto_custo_item_entrada (sequencial_nota_entrada, sequencial_item_entrada, codigo_material,\n"
            "       codigo_almoxarifado, codigo_empenho, codigo_objeto_custo, valor)\n"
            "VALUES (:N, (SELECT min(sequencial_item_entrada) FROM erp_mat.item_entrada\n"
            "              WHERE sequencial_nota_entrada = :N AND codigo_material = :M), :M, :A, :CONTA, :OBJETO, :VALOR)"),
                {{QStringLiteral("N"), nota}, {QStringLiteral("M"), d.material},
                 {QStringLiteral("A"), d.almoxarifado > 0 ? QVariant(d.almoxarifado) : QVariant()},
                 {QStringLiteral("CONTA"), d.conta}, {QStringLiteral("OBJETO"), d.objetoCusto > 0 ? QVariant(d.objetoCusto) : QVariant()},
                 {QStringLiteral("VALOR"), cur(centavosPar(d.valor))}});

    // The payable titles, numbered by their due dates.
    etapa(QStringLiteral("Titulos"));
    if (!Titulos.isEmpty()) {
        QList<TituloImportacao> titulos = Titulos;
        std::stable_sort(titulos.begin(), titulos.end(),
                         [](const TituloImportacao &a, const TituloImportacao &b) { return a.vencimento < b.vencimento; });
        const QVariant local = valor(m_db, QStringLiteral(
            "SELECT coalesce((SELECT min(codigo_empresa_local) FROM erp_fin.parametro_local_cobranca\n"
            "                  WHERE usuario = :U AND codigo_empresa = :E), :E)"),
            {{QStringLiteral("U"), UsuarioAtual().remove(QLatin1Char(' ')).toUpper()}, {QStringLiteral("E"), Empresa}});
        const QVariant especieTitulo = notaentrada::EspecieTituloNota(
            m_db, Empresa,
            valor(m_db, QStringLiteral("SELECT sequencial_especie_titulo FROM erp_mat.categoria_nota_entrada\n"
                                       " WHERE sequencial_categoria_entrada = :C"),
                  {{QStringLiteral("C"), Categoria}}));
        int posicao = 0;
        for (const TituloImportacao &t : titulos) {
            ++posicao;
            if (t.adiantamento > 0) {
                // The advance settled by this invoice: linked, and the part it settles recorded.
                executa(m_db, QStringLiteral("UPDATE erp_fin.titulo_pagar SET sequencial_nota_entrada = :N\n"
                                             " WHERE sequencial_titulo_pagar = :T"),
                        {{QStringLiteral("N"), nota}, {QStringLiteral("T"), t.adiantamento}});
                executa(m_db, QStringLiteral("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar,\n"
                                             "       data_vencimento, valor, valor_pago) VALUES (:N, :T, :V, :VALOR, :VALOR)"),
                        {{QStringLiteral("N"), nota}, {QStringLiteral("T"), t.adiantamento},
                         {QStringLiteral("V"), t.vencimento.isValid() ? t.vencimento : emissao}, {QStringLiteral("VALOR"), cur(t.valor)}});
                const Currency usado = v(valor(m_db, QStringLiteral(
                    "SELECT coalesce(sum(vn.valor_pago), 0)::text FROM erp_mat.vencimentos_nota vn\n"
                    "  JOIN erp_fin.titulo_pagar x ON x.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
                    " WHERE vn.sequencial_nota_entrada = :N AND x.sequencial_tributacao_entrada IS NULL"),
                    {{QStringLiteral("N"), nota}}).toString());
                if (usado == Currency() && m_cab.valorTotalNumero == Currency())
                    throw Exception(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
                if (usado > m_cab.valorTotalNumero)
                    throw Exception(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior "
                                                   "ao valor total da nota!"));
                continue;
            }
            // A title of another supplier (the user's choice, confirmed): that supplier, active.
            QVariant fornecedorTitulo = devolucao ? QVariant() : QVariant(Fornecedor);
            if (t.fornecedor > 0 && t.fornecedor != Fornecedor) {
                const QVariant entidade = valor(m_db, QStringLiteral("SELECT id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :F"),
                                                {{QStringLiteral("F"), t.fornecedor}});
                if (entidade.isNull())
                    throw Exception(QStringLiteral("Fornecedor não existe!"));
                if (EntidadeAtiva(entidade.toLongLong()) != 1)
                    throw Exception(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                                   "de Entidades! "));
                fornecedorTitulo = t.fornecedor;
            }
            executa(m_db, QStringLiteral(
                "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,\n"
                "       data_vencimento_original, data_vencimento, valor, numero_titulo, parcela, codigo_empresa,\n"
                "       sequencial_nota_entrada, codigo_empresa_local, sequencial_especie_titulo, codigo_indice, origem,\n"
                "       numero_titulo_banco, multa, valor_mora_diaria, desconto, valor_pago, abatimento, despesas, desconto_diario,\n"
                "       juros_multa, juros_mora, situacao_aprovacao, usuario_criacao)\n"
                "VALUES (nextval('erp_fin.sq_titulo_pagar'), :F, :EMISSAO, :VENC, :VENC, :VALOR, :NUMERO, :PARCELA, :E, :N,\n"
                "        :LOCAL, :ESPECIE, 1, 'M', '.', 0, 0, 0, 0, 0, 0, 0, 0, 0, :APROVACAO, :USUARIO)"),
                    {{QStringLiteral("F"), fornecedorTitulo},
                     {QStringLiteral("EMISSAO"), entrada},
                     {QStringLiteral("VENC"), t.vencimento.isValid() ? t.vencimento : emissao},
                     {QStringLiteral("VALOR"), cur(t.valor)},
                     {QStringLiteral("NUMERO"), m_cab.numeroNota + QLatin1Char('-') + QString::number(posicao)},
                     {QStringLiteral("PARCELA"), posicao},
                     {QStringLiteral("E"), Empresa},
                     {QStringLiteral("N"), nota},
                     {QStringLiteral("LOCAL"), local},
                     {QStringLiteral("ESPECIE"), especieTitulo},
                     {QStringLiteral("APROVACAO"), t.aprovado && !RetidaAprovacao() ? QStringLiteral("A") : QStringLiteral("N")},
                     {QStringLiteral("USUARIO"), UsuarioAtual().trimmed().toUpper()}});
        }
    }
    return nota;
}

}  // namespace erp::entrada::xml
