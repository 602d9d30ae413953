// What the XML import takes from the authority and from the signer, on the purchase of 879.68 of
// the public samples (nfe400-icmsst-ipi-desconto-interestadual-01.xml: issuer 34128745000152,
// recipient 97493746000116, issued 17/08/2018 09:06:43 -03:00, vNF 879.68 = vProd 871.03 - vDesc
// 40.70 + vST 47.95 + vIPI 1.40, one duplicate of 879.68, protocol 135180555849149), signed here by
// certificates made by the test: the issuer's (its CNPJ in the subject alternative name), another
// CNPJ's, one naming none and one expired. A forgery raised to 8,796.80 and re-signed, a protocol
// whose digVal anyone computes, a cancellation typed beside its event: none becomes a debt the
// authority did not give.
#include "AssinaturaTeste.h"
#include "FakeHttpServer.h"
#include "FechamentoNota.h"
#include "HttpClient.h"
#include "ImportacaoXml.h"
#include "ServicoNotasDestinadasLocal.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "VerificacoesFechamento.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"

#include "StdCtrls.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace erp::entrada::xml;
using namespace erp::test::assinatura;

namespace {

QString PastaAmostras()
{
    const QString env = qEnvironmentVariable("ERP_AMOSTRAS_XML_FORNECEDOR");
    return env.isEmpty() ? QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR) : env;
}

QByteArray Amostra(const char *nome)
{
    QFile f(PastaAmostras() + QLatin1Char('/') + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#define PRECISA_AMOSTRAS()                                                                                     \
    if (!QDir(PastaAmostras()).exists())                                                                       \
    GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente: " << PastaAmostras().toStdString()

const QString kChave = QStringLiteral("35180834128745000152550010000476491552806942");

// Seconds from now to a moment: the certificates' validity is counted from now.
long Ate(const QDateTime &momento) { return long(QDateTime::currentDateTimeUtc().secsTo(momento)); }

// `xml` signed again by `cert` over its infNFe (the sample's own signature taken out) and its
// protocol's digVal made the digest of its infNFe as it now stands: what anyone can compute.
QByteArray Reassinado(const Certificado &cert, QByteArray xml)
{
    const qsizetype a = xml.indexOf("<Signature"), b = xml.indexOf("</Signature>") + 12;
    if (a >= 0)
        xml.remove(a, b - a);
    xml.replace("</infNFe>", "</infNFe>%SIG%");
    const QByteArray resumo = Resumo(QByteArray(xml).replace("%SIG%", ""), "//n:infNFe");
    const qsizetype d = xml.indexOf("<digVal>"), e = xml.indexOf("</digVal>");
    xml.replace(d + 8, e - d - 8, resumo);
    return Assinado(cert, xml, "//n:infNFe", "NFe" + kChave.toLatin1());
}

// The purchase raised tenfold in its header and its payable: vNF, the invoice and the duplicate
// 8796.80; its items, and so its ICMSTot sums, as they were.
QByteArray Forjado(const QByteArray &xml)
{
    return QByteArray(xml)
        .replace("<vNF>879.68</vNF>", "<vNF>8796.80</vNF>")
        .replace("<vOrig>879.68</vOrig>", "<vOrig>8796.80</vOrig>")
        .replace("<vLiq>879.68</vLiq>", "<vLiq>8796.80</vLiq>")
        .replace("<vDup>879.68</vDup>", "<vDup>8796.80</vDup>");
}

// The base64 SHA-1 of the infNFe of a signed file (the digest the authority's copy holds).
QByteArray ResumoDe(const QByteArray &assinado)
{
    const qsizetype a = assinado.indexOf("<Signature"), b = assinado.indexOf("</Signature>") + 12;
    return Resumo(assinado.left(a) + assinado.mid(b), "//n:infNFe");
}

// The issuer's cancellation (110111) of the purchase, signed by `cert`, with the authority's
// answer typed beside it (cStat 135, protocol 135180000000002).
QByteArray Cancelamento(const Certificado &cert)
{
    const QByteArray k = kChave.toLatin1();
    const QByteArray evento =
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110111" + k + "01\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>34128745000152</CNPJ><chNFe>" + k +
        "</chNFe><dhEvento>2018-08-18T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135180555849149</nProt>"
        "<xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento>%SIG%</evento><retEvento versao=\"1.00\"><infEvento>"
        "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
        "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + k + "</chNFe><tpEvento>110111</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2018-08-18T10:00:05-03:00</dhRegEvento><nProt>135180000000002</nProt>"
        "</infEvento></retEvento></procEventoNFe>";
    return Assinado(cert, evento, "//n:evento/n:infEvento", "ID110111" + k + "01");
}

class ImportacaoXmlAutoridade : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::net::DefinePermiteHttpSemTls(true);
        isdmHttp.setHandler([this](const erp::net::testing::RecordedRequest &r) {
            return erp::net::testing::FakeReply::xml(isdm->Responde(r.body));
        });
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
            .setValue(QStringLiteral("NFeDestinadas/Endereco"), isdmHttp.baseUrl() + QStringLiteral("/"));
        Recomeca();
    }

    // An empty company 97493746000116 that buys from 34128745000152: each product of the purchase a
    // material of its own, its CFOP, ICMS, IPI and PIS/COFINS mapped for category 1; it refuses
    // documents whose signature does not verify and asks no key query unless a test says so.
    void Recomeca()
    {
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
              "erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_mat.material, erp_fin.titulo_pagar, "
              "erp_mat.vencimentos_nota, erp_mat.material_fornecedor, erp_mat.depara_natureza_operacao, "
              "erp_mat.depara_situacao_tributaria, erp_mat.depara_situacao_tributaria_ipi, erp_mat.depara_st_pis_cofins, "
              "erp_mat.conversao_unidade, erp_fin.parametros, erp_fin.especie_titulo, erp_fin.especie_titulo_usuario, "
              "erp_mat.titulo_fechamento_nota, erp_mat.parametro_materiais, erp_fis.situacao_tributaria, "
              "erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, erp_mat.tributacao_entrada, "
              "erp_fis.livro_entrada, erp_mat.nota_entrada_custo, erp_fin.custo_titulo_pagar, erp_fin.parametro_local_cobranca, "
              "erp_mat.cancelamento_xml_fornecedor, erp_mat.nota_entrada_parametros, erp_nfe.situacao_chave_sefaz, "
              "erp_mat.unidade_medida");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 1)");
        Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 30)");
        Local("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, "
              "edoc_delimitador) VALUES (1, 'http://127.0.0.1', 9, 'GRUPO-TESTE', 'usuario-teste', 's3nha-teste', '|') "
              "ON CONFLICT (codigo_empresa) DO NOTHING");
        Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
              "'Duplicata')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES "
              "('000', 'Tributada integralmente', 1)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, codigo_tipo_tributacao) VALUES "
              "('049', 'Outras entradas', 2)");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao) VALUES ('70', 'Sem direito a crédito', 'E', 3)");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
              "obrigatorio_titulo_pagar, frete) VALUES (1, 'Compra de Insumos', 1, 0, 1, 0, 0)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Daniela ME', 'MG', "
              "'97493746000116')");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (10, 'Fornecedor', '34128745000152', "
              "'SP', 1)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) VALUES (10, "
              "'Fornecedor', '34128745000152', 'A', 10)");
        const XmlFornecedor d = LeXmlFornecedor(Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
        QSet<QString> produtos, cfops, icms, ipi, cofins;
        int n = 0;
        for (const ItemNFeXml &i : d.nfe.itens) {
            const QString unidade = i.unidade.left(6).toUpper();
            Local(QStringLiteral("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida) VALUES ('%1') ON CONFLICT DO NOTHING")
                      .arg(unidade));
            if (!produtos.contains(i.codigo)) {
                produtos << i.codigo;
                ++n;
                Local(QStringLiteral("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES "
                                     "(%1, 'Material %1', '%2')").arg(1000 + n).arg(unidade));
                Local(QStringLiteral("INSERT INTO erp_mat.material_fornecedor (codigo_fornecedor, codigo_material, "
                                     "codigo_material_fornecedor) VALUES (10, %1, $c$%2$c$)").arg(1000 + n).arg(i.codigo));
            }
            cfops << i.cfop;
            icms << i.icms.cst;
            ipi << (i.ipi.cst.isEmpty() ? QStringLiteral("049") : i.ipi.cst.rightJustified(3, QLatin1Char('0')));
            cofins << i.cofins.cst;
        }
        for (const QString &x : ipi)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_situacao_tributaria_ipi (sequencial_categoria_entrada, "
                                 "codigo_situacao_ipi_de, codigo_situacao_ipi_para) VALUES (1, '%1', '049')").arg(x));
        for (const QString &x : cofins)
            if (!x.isEmpty())
                Local(QStringLiteral("INSERT INTO erp_mat.depara_st_pis_cofins (sequencial_categoria_entrada, "
                                     "codigo_st_pis_cofins_de, codigo_st_pis_cofins_para) VALUES (1, '%1', '70')").arg(x));
        for (const QString &x : cfops)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, "
                                 "codigo_natureza_operacao_de, codigo_natureza_operacao_para) VALUES (1, '%1', '2102')").arg(x));
        for (const QString &x : icms)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_situacao_tributaria (sequencial_categoria_entrada, codigo_st_de, "
                                 "codigo_st_para) VALUES (1, '%1', '000')").arg(x));
        isdm = std::make_unique<TServicoNotasDestinadasLocal>();
    }

    // The company asks the tax authority's key query (the local service) of every document.
    void ConsultaChave() { Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1)"); }

    // Loads, maps on category 1 (the PIS/COFINS the mapping left empty as 70, as the clerk types it)
    // and imports on today's date; answers the invoice.
    qint64 Importa(TImportacaoXml &imp, const QByteArray &xml)
    {
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, QDate::currentDate());
        for (LinhaImportacao &l : imp.Linhas)
            if (l.pisCofinsPara.isEmpty())
                l.pisCofinsPara = QStringLiteral("70");
        return imp.Importa(QDate::currentDate());
    }

    // The message Carrega refuses `xml` with; empty when it does not.
    QString Recusa(const QByteArray &xml)
    {
        try {
            TImportacaoXml imp(database.get());
            imp.Carrega(xml, 1);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }

    // The list's situation of invoice `nota`, as the clerk sees its row.
    QString SituacaoNaLista(qint64 nota)
    {
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        auto *lista = new TF_Nota_Entrada_Novo(nullptr);
        lista->AbreNota(nota);
        const QString s = lista->Q_Nota_Entrada.RecordCount() == 1
                              ? lista->Q_Nota_Entrada.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString()
                              : QStringLiteral("(%1 linhas)").arg(lista->Q_Nota_Entrada.RecordCount());
        lista->Free();
        return s;
    }

    // Why the invoice's payables are held; "-" when nothing holds them.
    QString Retencao(qint64 nota)
    {
        return Local(QStringLiteral("SELECT coalesce(retencao_pagamento, '-') FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                         .arg(nota))
            .toString();
    }

    QString Escritos()
    {
        return Local("SELECT (SELECT count(*) FROM erp_mat.nota_entrada) || '/' || (SELECT count(*) FROM erp_fin.titulo_pagar)")
            .toString();
    }

    std::unique_ptr<TServicoNotasDestinadasLocal> isdm = std::make_unique<TServicoNotasDestinadasLocal>();
    erp::net::testing::FakeHttpServer isdmHttp;
    // Valid around the purchase (issued 17/08/2018 12:06:43 UTC): from 2008 to 2048.
    const Certificado emitente = NovoCertificado("GRINGS E FILHOS LTDA", "34128745000152");
};

// The forgery raised to 8,796.80 and re-signed by a certificate that is not the issuer's: another
// CNPJ's, one naming no CNPJ, one of the issuer's CNPJ expired before the emission. Each is a
// signature that does not verify, with its own reason (the authority's rejections 213, 292, 291),
// refused with nothing written where the company refuses such documents; where it accepts them the
// form never says the signature is valid.
TEST_F(ImportacaoXmlAutoridade, AForgeryResignedByAnyoneButTheIssuerIsASignatureThatDoesNotVerify)
{
    PRECISA_AMOSTRAS();
    const QByteArray compra = Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml");
    const QDateTime emissao(QDate(2018, 8, 17), QTime(12, 6, 43), QTimeZone::utc());
    const struct {
        const char *nome;
        Certificado cert;
        QString motivo;  // the reason, up to its first parenthesis when it ends in "("
        const char *serie = nullptr;  // the series the forgery is written under, where not the purchase's
    } casos[] = {
        {"another CNPJ", NovoCertificado("FORJADOR:34128745000152", "11222333000181"),
         QStringLiteral("O certificado da assinatura digital é do CNPJ 11222333000181, cuja raiz não é a do emitente "
                        "(34128745000152): o documento não foi assinado por quem o emitiu (rejeição 213 da SEFAZ).")},
        {"no CNPJ", NovoCertificado("QUALQUER PESSOA"),
         QStringLiteral("O certificado da assinatura digital não traz o CNPJ nem o CPF do titular: não há como saber se a "
                        "assinatura é do emitente (rejeição 292 da SEFAZ).")},
        {"expired", NovoCertificado("GRINGS E FILHOS LTDA", "34128745000152", -kVinteAnos, Ate(emissao.addDays(-1))),
         QStringLiteral("O certificado da assinatura digital não era válido em 17/08/2018 09:06, quando o documento foi emitido (")},
        // Series 890 to 899 are the authority's site's: the issuer's own software (procEmi 0) cannot
        // write under them, so they waive nothing of the signer's check.
        {"series 890 from the issuer's own software, another company's certificate",
         NovoCertificado("OUTRA EMPRESA LTDA", "11222333000181"),
         QStringLiteral("A série 890 é reservada à NF-e avulsa emitida no site da SEFAZ, mas o documento diz ter sido emitido pelo "
                        "aplicativo do próprio contribuinte (procEmi 0): a série não é permitida fora do site da SEFAZ (0 a 889; "
                        "rejeição 266 da SEFAZ)."),
         "<serie>890</serie>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray forjado = Forjado(compra);
        if (c.serie)
            forjado.replace("<serie>1</serie>", c.serie);
        const QString recusa = Recusa(Reassinado(c.cert, forjado));
        const QString esperado = QStringLiteral("Atenção! Assinatura digital do documento inválida: ") + c.motivo;
        if (c.motivo.endsWith(u'('))
            EXPECT_TRUE(recusa.startsWith(esperado) && recusa.endsWith(u" Importação não realizada.")) << recusa.toStdString();
        else
            EXPECT_EQ(recusa, esperado + QStringLiteral(" Importação não realizada."));
        EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
    }

    // Accepted by the company's choice (its own unsigned files): the genuine purchase re-signed by
    // another CNPJ's certificate is shown as the signature that does not verify, and why.
    Local("UPDATE erp_mat.parametro_materiais SET recusa_xml_assinatura_invalida = 0");
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(Reassinado(casos[0].cert, compra), 1);
    EXPECT_EQ(f.L_Assinatura->Caption(), QStringLiteral("Assinatura digital do documento inválida (aceita pelo parâmetro da "
                                                        "empresa): ") + casos[0].motivo);
    // Signed by the issuer's certificate it verifies, and says who signed.
    f.Carrega(Reassinado(emitente, compra), 1);
    EXPECT_EQ(f.L_Assinatura->Caption(), QStringLiteral("Assinatura digital válida: GRINGS E FILHOS LTDA"));
}

// Where the company keeps a folder of the certificate authorities it trusts, the signer's certificate
// must chain to a root of that folder, each certificate of the chain valid at dhEmi (17/08/2018
// 09:06 in Brasília). The test makes its own root and authorities: the folder holds the root (DER),
// its authority (PEM) and an authority of it that expired the day before the purchase. The issuer's
// certificate under the authority imports; one made by anyone naming the issuer's CNPJ, one of an
// authority of another root, one under the expired authority are refused naming their issuer.
TEST_F(ImportacaoXmlAutoridade, WithATrustFolderTheSignersCertificateMustChainToOneOfItsRoots)
{
    PRECISA_AMOSTRAS();
    const QByteArray compra = Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml");
    const QDateTime emissao(QDate(2018, 8, 17), QTime(12, 6, 43), QTimeZone::utc());
    const Certificado raiz = CertificadoEmitido("AC RAIZ DE TESTE", nullptr, true);
    const Certificado ac = CertificadoEmitido("AC DE TESTE", &raiz, true);
    const Certificado vencida = CertificadoEmitido("AC VENCIDA DE TESTE", &raiz, true, nullptr, -kVinteAnos, Ate(emissao.addDays(-1)));
    const Certificado outraRaiz = CertificadoEmitido("AC RAIZ DE OUTRO", nullptr, true);
    const Certificado outraAc = CertificadoEmitido("AC DE OUTRO", &outraRaiz, true);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto grava = [&](const char *nome, const QByteArray &bytes) {
        QFile f(pasta.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    grava("raiz.cer", raiz.der);
    grava("ac.pem", Pem(ac));
    grava("ac-vencida.crt", Pem(vencida));
    grava("leia-me.txt", "não é certificado");
    Local(QStringLiteral("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, pasta_certificados_confiaveis) VALUES (1, $p$%1$p$)")
              .arg(pasta.path()));
    const char *cnpj = "34128745000152";
    const struct {
        const char *nome;
        Certificado cert;
        QString motivo;  // up to its first parenthesis when it ends in "("
    } casos[] = {
        {"self-made, naming the issuer's CNPJ", NovoCertificado("GRINGS E FILHOS LTDA", cnpj),
         QStringLiteral("O certificado da assinatura digital foi emitido por \"GRINGS E FILHOS LTDA\", que não é uma das "
                        "autoridades certificadoras em que a empresa confia nem se liga a uma delas: não há como saber se a "
                        "ICP-Brasil o emitiu.")},
        {"an authority of another root", CertificadoEmitido("GRINGS E FILHOS LTDA", &outraAc, false, cnpj),
         QStringLiteral("O certificado da assinatura digital foi emitido por \"AC DE OUTRO\", que não é uma das autoridades "
                        "certificadoras em que a empresa confia nem se liga a uma delas: não há como saber se a ICP-Brasil o "
                        "emitiu.")},
        {"an authority expired before the emission", CertificadoEmitido("GRINGS E FILHOS LTDA", &vencida, false, cnpj),
         QStringLiteral("O certificado da autoridade \"AC VENCIDA DE TESTE\", na cadeia do certificado da assinatura digital "
                        "(emitido por \"AC VENCIDA DE TESTE\"), não era válido em 17/08/2018 09:06, quando o documento foi emitido (")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recusa = Recusa(Reassinado(c.cert, Forjado(compra)));
        const QString esperado = QStringLiteral("Atenção! Assinatura digital do documento inválida: ") + c.motivo;
        if (c.motivo.endsWith(u'('))
            EXPECT_TRUE(recusa.startsWith(esperado) && recusa.endsWith(u" Importação não realizada.")) << recusa.toStdString();
        else
            EXPECT_EQ(recusa, esperado + QStringLiteral(" Importação não realizada."));
        EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
    }
    const Certificado doEmitente = CertificadoEmitido("GRINGS E FILHOS LTDA", &ac, false, cnpj);
    // The authority's own signature of its protocol, where the file carries one, chains the same
    // way: a self-made one makes it no protocol (and the key query, which does not hold the key,
    // confirms nothing); one under the test root's authority authorises the document from the file.
    const auto comProtocoloAssinado = [&](const Certificado &sefaz) {
        QByteArray x = Reassinado(doEmitente, compra);
        x.replace("<infProt>", "<infProt Id=\"ID135180555849149\">").replace("</infProt>", "</infProt>%SIG%");
        return Assinado(sefaz, x, "//n:protNFe/n:infProt", "ID135180555849149", "//n:protNFe/ds:Signature/ds:SignedInfo");
    };
    const QString protocoloForjado = Recusa(comProtocoloAssinado(NovoCertificado("SECRETARIA DA FAZENDA", "46377222000129")));
    EXPECT_TRUE(protocoloForjado.startsWith(
        QStringLiteral("Atenção! O documento de chave de acesso %1 traz um protocolo cuja assinatura digital não confere (O "
                       "certificado da assinatura digital foi emitido por \"SECRETARIA DA FAZENDA\", que não é uma das autoridades "
                       "certificadoras em que a empresa confia nem se liga a uma delas: não há como saber se a ICP-Brasil o emitiu.) "
                       "e a SEFAZ n")
            .arg(kChave)))
        << protocoloForjado.toStdString();
    EXPECT_EQ(Recusa(comProtocoloAssinado(CertificadoEmitido("SECRETARIA DA FAZENDA", &ac, false, "46377222000129"))), QString());
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));

    // The issuer's certificate from the authority of the test root: imported and closed.
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, Reassinado(doEmitente, compra));
    EXPECT_GT(nota, 0);
    EXPECT_TRUE(imp.Assinatura.valida) << imp.Assinatura.motivo.toStdString();
    EXPECT_TRUE(imp.Assinatura.cadeiaConferida);
    EXPECT_EQ(imp.Assinatura.emissor, QStringLiteral("AC DE TESTE"));
    EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    EXPECT_EQ(Local("SELECT sum(valor)::text FROM erp_fin.titulo_pagar").toString(), QStringLiteral("879.68"));
    // The company's authorities vouch for the signer: nothing holds its payables.
    EXPECT_EQ(Retencao(nota), QStringLiteral("-"));

    // A folder named that does not exist trusts nobody.
    Recomeca();
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, pasta_certificados_confiaveis) VALUES (1, '/nao/existe')");
    EXPECT_EQ(Recusa(Reassinado(doEmitente, compra)),
              QStringLiteral("Atenção! Assinatura digital do documento inválida: O certificado da assinatura digital, emitido por "
                             "\"AC DE TESTE\", não pôde ser conferido com as autoridades certificadoras em que a empresa confia: a "
                             "pasta /nao/existe não existe. Importação não realizada."));
}

// A document whose totals are not its parts is refused, naming each total and both figures: the
// forgery re-signed by a certificate naming the issuer's CNPJ (one made by anyone: the ICP-Brasil
// chain is not checked here), whose vNF is ten times its parts (MOC rejection 610), and the
// purchase with one ICMSTot total edited against its items' sums (531 to 535, 564).
TEST_F(ImportacaoXmlAutoridade, ADocumentWhoseTotalsAreNotItsPartsIsRefusedNamingTheTotalAndBothFigures)
{
    PRECISA_AMOSTRAS();
    const QByteArray compra = Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml");
    const Certificado forjador = NovoCertificado("FORJADOR:34128745000152");
    const QString prefixo = QStringLiteral("Atenção! Os totais do documento de chave de acesso %1 não conferem com suas partes: ").arg(kChave);
    const QString vnf = QStringLiteral("Valor total da nota (vNF): o documento declara %1, a soma dá %2 (rejeição 610 da SEFAZ).");
    EXPECT_EQ(Recusa(Reassinado(forjador, Forjado(compra))),
              prefixo + vnf.arg(QStringLiteral("8796.80"), QStringLiteral("879.68")) + QStringLiteral(" Importação não realizada."));
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));

    // One total edited; where it is a part of vNF, vNF no longer holds either: the parts summed by
    // hand from the file's ICMSTot (871.03 - 40.70 + 47.95 + 1.40 with the edited one in its place).
    const struct {
        const char *de, *para;
        QString motivos;
    } casos[] = {
        {"<vBC>830.33</vBC>", "<vBC>8303.30</vBC>",
         QStringLiteral("Total da base de cálculo do ICMS (vBC): o documento declara 8303.30, a soma dá 830.33 (rejeição 531 da SEFAZ).")},
        {"<vICMS>97.39</vICMS>", "<vICMS>973.90</vICMS>",
         QStringLiteral("Total do ICMS (vICMS): o documento declara 973.90, a soma dá 97.39 (rejeição 532 da SEFAZ).")},
        {"<vBCST>467.99</vBCST>", "<vBCST>4679.90</vBCST>",
         QStringLiteral("Total da base de cálculo do ICMS ST (vBCST): o documento declara 4679.90, a soma dá 467.99 (rejeição 533 da "
                        "SEFAZ).")},
        {"<vST>47.95</vST>", "<vST>479.50</vST>",
         QStringLiteral("Total do ICMS ST (vST): o documento declara 479.50, a soma dá 47.95 (rejeição 534 da SEFAZ). ") +
             vnf.arg(QStringLiteral("879.68"), QStringLiteral("1311.23"))},
        {"<vFrete>0.00</vFrete>", "<vFrete>10.00</vFrete>",
         QStringLiteral("Total do frete (vFrete): o documento declara 10.00, a soma dá 0.00 (rejeição 535 da SEFAZ). ") +
             vnf.arg(QStringLiteral("879.68"), QStringLiteral("889.68"))},
        {"<vProd>871.03</vProd>", "<vProd>8710.30</vProd>",
         QStringLiteral("Total dos produtos (vProd): o documento declara 8710.30, a soma dá 871.03 (rejeição 564 da SEFAZ). ") +
             vnf.arg(QStringLiteral("879.68"), QStringLiteral("8718.95"))},
        // The FCP totals over items that charge none (their ICMS groups carry no vFCP, vFCPST), and
        // the PIS and COFINS tenfold over the items' 3.73 and 17.24 (sixteen items, each with its
        // ICMS group). vFCPST is a part of vNF: 879.68 + 7917.12 = 8796.80.
        {"<vFCP>0.00</vFCP>", "<vFCP>7917.12</vFCP>",
         QStringLiteral("Total do FCP (vFCP): o documento declara 7917.12, a soma dá 0.00 (rejeição 861 da SEFAZ).")},
        {"<vFCPST>0.00</vFCPST>", "<vFCPST>7917.12</vFCPST>",
         QStringLiteral("Total do FCP retido por substituição tributária (vFCPST): o documento declara 7917.12, a soma dá 0.00 "
                        "(rejeição 862 da SEFAZ). ") +
             vnf.arg(QStringLiteral("879.68"), QStringLiteral("8796.80"))},
        {"<vPIS>3.73</vPIS>", "<vPIS>37.30</vPIS>",
         QStringLiteral("Total do PIS (vPIS): o documento declara 37.30, a soma dá 3.73 (rejeição 602 da SEFAZ).")},
        {"<vCOFINS>17.24</vCOFINS>", "<vCOFINS>172.40</vCOFINS>",
         QStringLiteral("Total da COFINS (vCOFINS): o documento declara 172.40, a soma dá 17.24 (rejeição 603 da SEFAZ).")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.de);
        const QByteArray editado = QByteArray(compra).replace(c.de, c.para);
        ASSERT_NE(editado, compra);
        EXPECT_EQ(Recusa(Reassinado(emitente, editado)), prefixo + c.motivos + QStringLiteral(" Importação não realizada."));
    }
    // The tenfold forgery with its difference moved into vFCPST, so that vNF adds up (879.68 +
    // 7917.12 = 8796.80): refused by the FCP ST its items do not charge.
    EXPECT_EQ(Recusa(Reassinado(forjador, Forjado(compra).replace("<vFCPST>0.00</vFCPST>", "<vFCPST>7917.12</vFCPST>"))),
              prefixo +
                  QStringLiteral("Total do FCP retido por substituição tributária (vFCPST): o documento declara 7917.12, a soma dá "
                                 "0.00 (rejeição 862 da SEFAZ). Importação não realizada."));
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
    // The authority does not check an import's vNF (CFOP 3xxx): the published import whose vNF
    // leaves out its vII is reported, not refused.
    const XmlFornecedor importacao = LeXmlFornecedor(Amostra("nfe400-importacao-ii-vnf-sem-ii-01.xml"));
    EXPECT_EQ(DivergenciasTotais(importacao).size(), 1);
    EXPECT_TRUE(TotaisRecusados(importacao).isEmpty());
    // The genuine purchase holds: imported and closed with its 879.68.
    TImportacaoXml imp(database.get());
    Importa(imp, Reassinado(emitente, compra));
    EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    EXPECT_EQ(Local("SELECT sum(valor)::text FROM erp_fin.titulo_pagar").toString(), QStringLiteral("879.68"));
}

// A protocol in the file is anyone's to write (its digVal the digest anyone computes). Where the
// company asks the key query, every document is asked and must be the authority's copy: the
// purchase with its duplicate moved to another day and re-signed (a certificate naming the issuer's
// CNPJ passes, the chain not being checked here), its protocol bound to it, is refused against the
// service answering the genuine document's digest; a service that gives no digest, or does not
// hold the key, confirms nothing. Where the company asks nothing, the file's protocol is taken and
// the import says so: on the form, in its notice and on the invoice's row of the list.
TEST_F(ImportacaoXmlAutoridade, AProtocolInTheFileIsConfirmedByTheAuthoritysDigestOrSaidNotToBe)
{
    PRECISA_AMOSTRAS();
    const QByteArray compra = Reassinado(emitente, Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    const QByteArray alterado =
        Reassinado(emitente, Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml").replace("<dVenc>2018-09-17</dVenc>",
                                                                                                "<dVenc>2018-12-17</dVenc>"));
    ASSERT_EQ(SituacaoDoDocumento(LeXmlFornecedor(alterado)), SituacaoAutorizacao::Autorizado);
    const QByteArray genuino = ResumoDe(compra);

    ConsultaChave();
    isdm->DefineNota(kChave, QStringLiteral("AUTORIZADA"), QString::fromLatin1(genuino));
    EXPECT_EQ(Recusa(alterado),
              QStringLiteral("Atenção! O documento do arquivo não é o que a SEFAZ autorizou com a chave de acesso %1: o resumo (digVal) "
                             "da SEFAZ é %2 e o do arquivo é %3; o documento foi alterado. Importação não realizada.")
                  .arg(kChave, QString::fromLatin1(genuino), QString::fromLatin1(ResumoDe(alterado))));
    // Answered authorised without the document's digest: nothing to compare.
    isdm->DefineNota(kChave, QStringLiteral("AUTORIZADA"));
    EXPECT_EQ(Recusa(compra),
              QStringLiteral("Atenção! A SEFAZ dá a chave de acesso %1 como autorizada mas não informa o resumo (digVal) do documento "
                             "que autorizou: não há como saber se o arquivo é esse documento. Importação não realizada.")
                  .arg(kChave));
    // A key the service does not hold.
    isdm = std::make_unique<TServicoNotasDestinadasLocal>();
    EXPECT_TRUE(Recusa(compra).startsWith(
        QStringLiteral("Atenção! O documento de chave de acesso %1 traz o protocolo 135180555849149 e a SEFAZ n").arg(kChave)))
        << Recusa(compra).toStdString();
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
    // The genuine one, held with its digest: confirmed, imported and closed.
    isdm->DefineNota(kChave, QStringLiteral("AUTORIZADA"), QString::fromLatin1(genuino));
    {
        TImportacaoXml imp(database.get());
        const qint64 nota = Importa(imp, compra);
        EXPECT_TRUE(imp.AutorizacaoConferida);
        EXPECT_TRUE(imp.AvisoAutorizacao.isEmpty());
        EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
        EXPECT_EQ(SituacaoNaLista(nota), QStringLiteral("Fechada"));
        EXPECT_EQ(Retencao(nota), QStringLiteral("-")) << "the authority vouches for it";
    }

    // No key query: the altered document's protocol is taken from the file, and said to be.
    Recomeca();
    const QString aviso = QStringLiteral("Autorização do documento de chave de acesso %1 tomada do protocolo do arquivo (protocolo "
                                         "135180555849149), não conferida com a SEFAZ: a empresa não consulta as chaves de acesso.")
                              .arg(kChave);
    {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
        f.Carrega(alterado, 1);
        EXPECT_EQ(f.L_Autorizacao->Caption(), aviso);
    }
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, alterado);
    EXPECT_FALSE(imp.AutorizacaoConferida);
    EXPECT_EQ(imp.AvisoAutorizacao, aviso);
    EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    EXPECT_EQ(SituacaoNaLista(nota), QStringLiteral("Fechada - autorização não conferida na SEFAZ"));
    EXPECT_EQ(isdm->QuantidadeConsultas(), 0);
    // Nothing but the file vouches for it (no key query, no trusted authorities): its payables are
    // written held, none approved, until a person confirms the authorisation.
    EXPECT_EQ(Retencao(nota), QString::fromUtf8("autorização não conferida"));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || ' ' || count(*) FILTER (WHERE situacao_aprovacao = 'N') || ' ' || sum(valor)"
                                   "  FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("1 1 879.68"));
}

// The authority's own signature of its protocol, where the file carries one, is checked as any
// signature is: the protocol signed by a certificate of the test standing for the authority's
// verifies and authorises the document from the file (no key query); the same protocol with its
// nProt edited after signing is no protocol, and then only the key query could tell, which does
// not hold the key.
TEST_F(ImportacaoXmlAutoridade, AProtocolsOwnSignatureIsCheckedAsAnySignature)
{
    PRECISA_AMOSTRAS();
    const Certificado sefaz = NovoCertificado("SECRETARIA DA FAZENDA", "46377222000129");
    QByteArray compra = Reassinado(emitente, Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    compra.replace("<infProt>", "<infProt Id=\"ID135180555849149\">").replace("</infProt>", "</infProt>%SIG%");
    const QByteArray assinado =
        Assinado(sefaz, compra, "//n:protNFe/n:infProt", "ID135180555849149", "//n:protNFe/ds:Signature/ds:SignedInfo");
    {
        TImportacaoXml imp(database.get());
        imp.Carrega(assinado, 1);
        EXPECT_FALSE(imp.AvisoAutorizacao.isEmpty());
        EXPECT_EQ(VerificaAssinaturaProtocolo(LeArvoreXml(assinado)).titular, QStringLiteral("SECRETARIA DA FAZENDA"));
    }
    const QByteArray editado = QByteArray(assinado).replace("<nProt>135180555849149</nProt>", "<nProt>135180555849150</nProt>");
    EXPECT_TRUE(Recusa(editado).startsWith(
        QStringLiteral("Atenção! O documento de chave de acesso %1 traz um protocolo cuja assinatura digital não confere (O documento "
                       "foi alterado depois de assinado (o resumo não confere).) e a SEFAZ n")
            .arg(kChave)))
        << Recusa(editado).toStdString();
    EXPECT_EQ(isdm->QuantidadeConsultas(), 1);
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
}

// A cancellation typed beside its event (retEvento cStat 135 written by anyone) registers nothing
// by itself. Signed by another CNPJ's certificate it is refused (rejection 213 of the event's
// author); signed as the issuer and with no key query, it is recorded as informed, not confirmed:
// the supplier's NF-e is imported and held open, never closed by the import, shown so on the list,
// and the clerk may still close it. With the key query, the authority decides: the key authorised
// there refuses the event; cancelled there confirms it and the NF-e is not owed.
TEST_F(ImportacaoXmlAutoridade, ATypedCancellationIsOnlyInformedAndHoldsItsNFeOpenUnlessTheAuthorityConfirmsIt)
{
    PRECISA_AMOSTRAS();
    const QByteArray compra = Reassinado(emitente, Amostra("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    const auto registra = [&](const QByteArray &xml) { return RegistraCancelamentoXml(database.get(), 1, LeArvoreXml(xml)); };
    const auto cancelamentos = [&] { return Local("SELECT count(*) FROM erp_mat.cancelamento_xml_fornecedor").toInt(); };

    try {
        registra(Cancelamento(NovoCertificado("FORJADOR", "11222333000181")));
        ADD_FAILURE() << "an event signed by another CNPJ was registered";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Assinatura digital do evento de cancelamento da chave %1 inválida: O certificado "
                                              "da assinatura digital é do CNPJ 11222333000181, cuja raiz não é a do autor do evento "
                                              "(34128745000152): o documento não foi assinado por quem o emitiu (rejeição 213 da SEFAZ). "
                                              "Cancelamento não registrado.")
                                   .arg(kChave));
    }
    EXPECT_EQ(cancelamentos(), 0);

    // As the issuer, no key query: informed, not confirmed.
    const CancelamentoXml c = registra(Cancelamento(emitente));
    EXPECT_FALSE(c.conferido);
    EXPECT_EQ(c.mensagem, QStringLiteral("Cancelamento informado, não conferido, do documento de chave de acesso %1 (protocolo "
                                         "135180000000002 do arquivo; a empresa não consulta as chaves de acesso na SEFAZ): o "
                                         "documento, quando importado, fica aberto para conferência.")
                              .arg(kChave));
    const QString informado = QStringLiteral("Cancelamento informado, não conferido (evento de 2018-08-18T10:00:00-03:00, protocolo "
                                             "135180000000002 do arquivo)");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, compra);
    ASSERT_GT(nota, 0);
    EXPECT_FALSE(imp.Fechada);
    EXPECT_EQ(imp.ErroFechamento, informado + QStringLiteral(": a Nota de Entrada fica aberta; confira o cancelamento com a SEFAZ "
                                                             "antes de fechá-la ou cancelá-la."));
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString(),
              QStringLiteral("A"));
    EXPECT_EQ(SituacaoNaLista(nota),
              QStringLiteral("Aberta - cancelamento informado, não conferido - autorização não conferida na SEFAZ"));
    // The clerk's closing says so, naming the event, and asks; no, and the invoice stays open; yes,
    // and it is closed, its row still saying the cancellation was not confirmed. A closing nobody
    // was asked about does not close it.
    const QString pergunta = QStringLiteral("Atenção! O documento de chave de acesso %1 tem um cancelamento informado, não conferido "
                                            "(evento de 2018-08-18T10:00:00-03:00, protocolo 135180000000002 do arquivo): a SEFAZ não "
                                            "foi consultada sobre ele. Confira o cancelamento com a SEFAZ antes de fechar a Nota de "
                                            "Entrada. Fechar a Nota de Entrada mesmo assim?")
                                 .arg(kChave);
    try {
        notaentrada::TFechamentoNota(database.get()).Fecha(nota);
        ADD_FAILURE() << "closed without asking";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O documento de chave de acesso %1 tem um cancelamento informado, não conferido (evento "
                                              "de 2018-08-18T10:00:00-03:00, protocolo 135180000000002 do arquivo): a SEFAZ não foi "
                                              "consultada sobre ele. A Nota de Entrada só é fechada por quem o conferir e confirmar o "
                                              "fechamento.")
                                   .arg(kChave));
    }
    const auto situacao = [&] {
        return Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString();
    };
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    // The clerk's question, as the editor's and the conference's closings ask it before closing.
    dialogs.expectMessage(pergunta, mrNo).withType(mtWarning);
    EXPECT_FALSE(notaentrada::ConfirmaFechamentoCancelamentoInformado(database.get(), nota));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    dialogs.expectMessage(pergunta, mrYes).withType(mtWarning);
    ASSERT_TRUE(notaentrada::ConfirmaFechamentoCancelamentoInformado(database.get(), nota));
    notaentrada::TFechamentoNota fechamento(database.get());
    fechamento.CancelamentoInformadoConfirmado = true;
    fechamento.Fecha(nota);
    EXPECT_EQ(situacao(), QStringLiteral("F"));
    EXPECT_EQ(SituacaoNaLista(nota),
              QStringLiteral("Fechada - cancelamento informado, não conferido - autorização não conferida na SEFAZ"));

    // With the key query: authorised at the authority, the event is not confirmed and not recorded.
    Recomeca();
    ConsultaChave();
    isdm->DefineNota(kChave, QStringLiteral("AUTORIZADA"), QString::fromLatin1(ResumoDe(compra)));
    try {
        registra(Cancelamento(emitente));
        ADD_FAILURE() << "a cancellation the authority does not hold was registered";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! A SEFAZ não dá o documento de chave %1 como cancelado (AUTORIZADA): o evento "
                                              "de cancelamento do arquivo não é confirmado. Cancelamento não registrado.")
                                   .arg(kChave));
    }
    EXPECT_EQ(cancelamentos(), 0);
    // Cancelled there: confirmed, and the NF-e is not owed.
    isdm->DefineNota(kChave, QStringLiteral("CANCELADA"), QString::fromLatin1(ResumoDe(compra)));
    const CancelamentoXml confirmado = registra(Cancelamento(emitente));
    EXPECT_TRUE(confirmado.conferido);
    EXPECT_EQ(confirmado.mensagem, QStringLiteral("Cancelamento do documento de chave de acesso %1 registrado (protocolo "
                                                  "135180000000002): o documento não é devido e não será importado.")
                                       .arg(kChave));
    EXPECT_TRUE(Recusa(compra).startsWith(QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (evento de "
                                                         "cancelamento de 2018-08-18T10:00:00-03:00, protocolo 135180000000002)")
                                              .arg(kChave)))
        << Recusa(compra).toStdString();
    EXPECT_EQ(Escritos(), QStringLiteral("0/0"));
}

}  // namespace
