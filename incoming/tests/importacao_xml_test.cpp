// Import of the supplier's XML into incoming invoices: every NF-e 4.00 and CT-e 3.00/4.00 of the
// public samples written and closed with its totals to the cent (or refused, with nothing written,
// where its duplicates do not add up to its total), the refusals (malformed, other version, foreign
// recipient, a key imported twice, a missing mapping, an oversized file, a failure halfway), and the
// learning loop (what one import is told, the next proposes).
#include "Exceptions.h"
#include "FakeEDocService.h"
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "ImportacaoArquivosXml.h"
#include "U_Dados_XML_Novo.h"
#include "ImportacaoMultiCTe.h"
#include "NotasDestinadas.h"
#include "ImportacaoXml.h"
#include "TField.h"
#include "TQuery.h"
#include "VinculosImportacao.h"
#include "PainelVinculosImportacao.h"
#include "RelatorioDivergenciasXml.h"
#include "ServicoNotasDestinadasLocal.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "U_PesquisaGlobal5.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "Buttons.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"
#include "U_ERP_Sessao.h"
#include "PastaXmlNaoDevida.h"
#include "FechamentoNota.h"
#include "OrdemCompraNota.h"

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include <QSettings>
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "DateTime.h"

#include <QTableWidget>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTemporaryDir>

using namespace erp::entrada::xml;

namespace {

QString PastaAmostras()
{
    const QString env = qEnvironmentVariable("ERP_AMOSTRAS_XML_FORNECEDOR");
    return env.isEmpty() ? QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR) : env;
}

// A sample as published.
QByteArray ArquivoPublicado(const QString &nome)
{
    QFile f(PastaAmostras() + QLatin1Char('/') + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QByteArray ChaveRefeita(const QByteArray &xml);
// A sample as a supplier would send it: one whose key was made up (its check digit or parts not
// the document's) with the key its own parts make; the others as published.
QByteArray Arquivo(const QString &nome)
{
    const QByteArray xml = ArquivoPublicado(nome);
    try {
        if (ConfereChaveAcesso(LeXmlFornecedor(xml)).isEmpty())
            return xml;
    } catch (const Exception &) {
        return xml;
    }
    return ChaveRefeita(xml);
}

#define PRECISA_AMOSTRAS()                                                                                     \
    if (!QDir(PastaAmostras()).exists())                                                                       \
    GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente: " << PastaAmostras().toStdString()

// The first text of an element in the file, found by a plain search (not through the reader).
QString Primeiro(const QByteArray &xml, const QString &elemento)
{
    const auto m = QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento)).match(QString::fromUtf8(xml));
    return m.hasMatch() ? m.captured(1) : QString();
}
QStringList Todos(const QByteArray &xml, const QString &elemento)
{
    QStringList r;
    auto it = QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(elemento)).globalMatch(QString::fromUtf8(xml));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}
// The ICMSTot block of an NF-e, so that an item's vProd is not taken for the total.
QByteArray Totais(const QByteArray &xml)
{
    const qsizetype a = xml.indexOf("<ICMSTot>"), b = xml.indexOf("</ICMSTot>");
    return a < 0 || b < 0 ? QByteArray() : xml.mid(a, b - a);
}
QString Soma(const QStringList &valores)
{
    Currency s;
    for (const QString &v : valores)
        s += ValorXml(v);
    return QString::number(s.cents() / 100.0, 'f', 2);
}

// The modulo-11 check digit of the 43 first characters of an access key (weights 2 to 9 from the
// right, each character its code less 48), as the NF-e and CT-e manuals give it.
QChar DigitoChave(const QString &k43)
{
    int soma = 0, peso = 2;
    for (qsizetype i = k43.size() - 1; i >= 0; --i) {
        soma += (k43[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

// The document with the key its own parts make (state, year and month, issuer, model, series,
// number, emission type and numeric code, then the check digit) in its Id, its cDV and its
// protocol: a published test file whose key was made up, made importable.
QByteArray ChaveRefeita(const QByteArray &xml)
{
    const XmlFornecedor d = LeXmlFornecedor(xml);
    const bool nfe = d.tipo == TipoXml::NFe;
    const QString emissao = nfe ? d.nfe.dhEmi : d.cte.dhEmi;
    const QString k43 = (nfe ? d.nfe.uf : d.cte.uf) + emissao.mid(2, 2) + emissao.mid(5, 2) +
                        (nfe ? d.nfe.emitenteDocumento : d.cte.emitenteDocumento).rightJustified(14, u'0') +
                        (nfe ? d.nfe.modelo : d.cte.modelo).rightJustified(2, u'0') +
                        (nfe ? d.nfe.serie : d.cte.serie).rightJustified(3, u'0') +
                        (nfe ? d.nfe.numero : d.cte.numero).rightJustified(9, u'0') + (nfe ? d.nfe.tipoEmissao : d.cte.tipoEmissao) +
                        (nfe ? d.nfe.codigoNumerico : d.cte.codigoNumerico).rightJustified(8, u'0');
    const QChar dv = DigitoChave(k43);
    const QString antiga = nfe ? d.nfe.chaveAcesso : d.cte.chaveAcesso;
    QString t = QString::fromUtf8(xml);
    t.replace(antiga, k43 + dv);
    t.replace(QRegularExpression(QStringLiteral("<cDV>\\d</cDV>")), QStringLiteral("<cDV>%1</cDV>").arg(dv));
    t.replace(QRegularExpression(QStringLiteral("<(chNFe|chCTe)>[^<]*</(chNFe|chCTe)>")), QStringLiteral("<\\1>%1</\\2>").arg(k43 + dv));
    return t.toUtf8();
}

// Each det of an NF-e: its product code and its ICMS group's texts, by a plain search.
struct IcmsDoItem {
    QString produto, base, aliquota, valor;
    QString st, ipi;  // the ICMS group's vICMSST, the IPI group's vIPI
};
QList<IcmsDoItem> IcmsDosItens(const QByteArray &xml)
{
    QList<IcmsDoItem> r;
    const QString t = QString::fromUtf8(xml);
    qsizetype p = 0;
    while ((p = t.indexOf(QStringLiteral("<det "), p)) >= 0) {
        const qsizetype fim = t.indexOf(QStringLiteral("</det>"), p);
        const QString det = t.mid(p, fim - p);
        const qsizetype a = det.indexOf(QStringLiteral("<ICMS>")), b = det.indexOf(QStringLiteral("</ICMS>"));
        const QByteArray icms = a >= 0 && b > a ? det.mid(a, b - a).toUtf8() : QByteArray();
        const qsizetype c = det.indexOf(QStringLiteral("<IPI>")), d = det.indexOf(QStringLiteral("</IPI>"));
        const QByteArray ipi = c >= 0 && d > c ? det.mid(c, d - c).toUtf8() : QByteArray();
        r << IcmsDoItem{Primeiro(det.toUtf8(), QStringLiteral("cProd")), Primeiro(icms, QStringLiteral("vBC")),
                        Primeiro(icms, QStringLiteral("pICMS")), Primeiro(icms, QStringLiteral("vICMS")),
                        Primeiro(icms, QStringLiteral("vICMSST")), Primeiro(ipi, QStringLiteral("vIPI"))};
        p = fim;
    }
    return r;
}

class ImportacaoXml : public UiDataBaseTest {
protected:
    using FormImportacao = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // The entry date today and the entry category `categoria`, as the clerk types them.
    static void DataDeHojeECategoria(FormImportacao &f, const char *categoria)
    {
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        f.edt_CategoriaEntrada->SetText(QString::fromLatin1(categoria));
        f.edt_CategoriaEntradaExit();
    }
    // The rows without a PIS/COFINS situation to book under get 70.
    static void PisCofinsParaVazios(FormImportacao &f)
    {
        for (int r = 0; r < f.Grade->rowCount(); ++r)
            if (f.Grade->item(r, FormImportacao::cPisCofinsPara)->text().isEmpty())
                f.Grade->item(r, FormImportacao::cPisCofinsPara)->setText(QStringLiteral("70"));
    }
    // Saves the import expecting its success message; the invoice written.
    qint64 GravaComSucesso(FormImportacao &f)
    {
        dialogs.expectMessage(QStringLiteral(" - Dados Importados com sucesso."));
        return f.B_GravaClick();
    }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The tax authority's situation of a key that came without its protocol: the local query
        // service, every key authorised unless a test says otherwise.
        erp::net::DefinePermiteHttpSemTls(true);
        isdm.DefineSituacaoPadrao(QStringLiteral("AUTORIZADA"));
        isdmHttp.setHandler([this](const erp::net::testing::RecordedRequest &r) {
            return erp::net::testing::FakeReply::xml(isdm.Responde(r.body));
        });
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
            .setValue(QStringLiteral("NFeDestinadas/Endereco"), isdmHttp.baseUrl() + QStringLiteral("/"));
        Limpa();
    }
    void Limpa()
    {
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
              "erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_mat.material, erp_fin.titulo_pagar, "
              "erp_mat.vencimentos_nota, erp_mat.material_fornecedor, erp_mat.depara_natureza_operacao, "
              "erp_mat.depara_situacao_tributaria, erp_mat.depara_situacao_tributaria_ipi, erp_mat.depara_st_pis_cofins, "
              "erp_mat.parametro_import_xml_cte, erp_mat.conversao_unidade, erp_fin.parametros, erp_fin.especie_titulo, "
              "erp_fin.especie_titulo_usuario, erp_mat.titulo_fechamento_nota, erp_mat.parametro_materiais, "
              "erp_fis.situacao_tributaria, erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, "
              "erp_mat.tributacao_entrada, erp_fis.livro_entrada, erp_mat.nota_entrada_custo, erp_fin.custo_titulo_pagar, "
              "erp_ven.transportadora, erp_fin.parametro_local_cobranca, erp_fis.parametro_imp_ent_icms, "
              "erp_fis.parametro_imp_ent_ipi, erp_fis.parametro_imp_ent_piscofins, erp_mat.cancelamento_xml_fornecedor, "
              "erp_mat.nota_entrada_parametros");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        // The public samples re-keyed (and the files built here) no longer verify: the company has
        // chosen to import such documents; the tests of the refusal say otherwise.
        Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 0)");
        Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 30)");
        // The group of company 1 at the document service, which the key's query names.
        Local("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, "
              "edoc_delimitador) VALUES (1, 'http://127.0.0.1', 9, 'GRUPO-TESTE', 'usuario-teste', 's3nha-teste', '|') "
              "ON CONFLICT (codigo_empresa) DO NOTHING");
        Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
              "'Duplicata')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES "
              "('000', 'Tributada integralmente', 1), ('090', 'Outras', 3)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, codigo_tipo_tributacao) VALUES "
              "('049', 'Outras entradas', 2), ('000', 'Entrada com recuperação de crédito', 1)");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao) VALUES ('50', 'Com direito a crédito', 'E', 1), ('70', 'Sem direito a crédito', 'E', 3)");
        // 1 purchases, 2 freight documents
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
              "obrigatorio_titulo_pagar, frete) VALUES (1, 'Compra de Insumos', 1, 0, 1, 0, 0), (2, 'Frete', 1, 0, 1, 0, 1)");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (2000, 'FRETE', 'UN')");
        Local("TRUNCATE erp_mat.unidade_medida");
        Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade'), ('PC', 'Peça')");
    }

    // The company is the document's recipient (of a CT-e: its payer), the issuer a supplier, each of
    // the supplier's products linked to a material of its own, and every CFOP and situation of the
    // document mapped for category 1 (CT-e: the freight parameter of category 2).
    void Prepara(const QByteArray &xml)
    {
        // The authority holds the document as prepared: its key query answers it with its digest.
        isdm.DefineDocumento(xml);
        const XmlFornecedor d = LeXmlFornecedor(xml);
        const CabecalhoXml c = CabecalhoDoXml(d);
        const QString empresa = d.tipo == TipoXml::CTe && !d.cte.tomadorDocumento.isEmpty() ? d.cte.tomadorDocumento
                                                                                          : c.cnpjDestinatario;
        Local(QStringLiteral("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico "
                             "Sul', 'RS', '%1')").arg(empresa));
        Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (10, 'Fornecedor', "
                             "'%1', 'SP', 1)").arg(c.cnpjEmitente));
        Local(QStringLiteral("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
                             "VALUES (10, 'Fornecedor', '%1', 'A', 10)").arg(c.cnpjEmitente));
        if (d.tipo == TipoXml::CTe) {
            // The goods it carried came in first: a closed incoming invoice for each NF-e it names.
            int n = 0;
            for (const QString &k : d.cte.nfesReferenciadas)
                if (k.mid(6, 14) != empresa)
                    Local(QStringLiteral("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, chave_acesso, "
                                     "situacao) VALUES (%1, 1, '%2', 'F')").arg(900000 + ++n).arg(k));
            Local(QStringLiteral("INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, "
                                 "codigo_natureza_operacao_de, codigo_natureza_operacao_para) VALUES (2, '%1', '2353')")
                      .arg(d.cte.cfop));
            // The freight category has learned the whole freight and each of the document's value
            // components as the freight material.
            QStringList nomes{QStringLiteral("FRETE")};
            for (const ComponenteCTeXml &k : d.cte.componentes)
                if (!nomes.contains(k.nome.trimmed().toUpper()))
                    nomes << k.nome.trimmed().toUpper();
            for (const QString &nome : nomes)
                Local(QStringLiteral("INSERT INTO erp_mat.parametro_import_xml_cte (sequencial_categoria_entrada, "
                                     "material_descricao_de, codigo_material, cst_icms, aliquota_icms, cst_ipi, aliquota_ipi, "
                                     "cst_pis_cofins, aliquota_pis, aliquota_cofins) "
                                     "VALUES (2, $n$%1$n$, 2000, '090', 0, '049', 0, '70', 0, 0)").arg(nome));
            return;
        }
        QSet<QString> produtos, cfops, icms, ipi, cofins;
        int n = 0;
        for (const ItemNFeXml &i : d.nfe.itens) {
            if (!produtos.contains(i.codigo)) {
                produtos << i.codigo;
                ++n;
                Local(QStringLiteral("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES "
                                     "(%1, 'Material %1', '%2')").arg(1000 + n).arg(i.unidade.left(6).toUpper()));
                Local(QStringLiteral("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida) VALUES ('%1') ON CONFLICT DO NOTHING")
                          .arg(i.unidade.left(6).toUpper()));
                Local(QStringLiteral("INSERT INTO erp_mat.material_fornecedor (codigo_fornecedor, codigo_material, "
                                     "codigo_material_fornecedor) VALUES (10, %1, $c$%2$c$)").arg(1000 + n).arg(i.codigo));
            }
            cfops << i.cfop;
            icms << i.icms.cst;
            ipi << (i.ipi.cst.isEmpty() ? QStringLiteral("049") : i.ipi.cst.rightJustified(3, QLatin1Char('0')));
            cofins << i.cofins.cst;
        }
        // The entry CFOP of each supplier's: 5xxx within the state, 6xxx from another, 7xxx from abroad.
        for (const QString &x : cfops)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, "
                                 "codigo_natureza_operacao_de, codigo_natureza_operacao_para) VALUES (1, '%1', '%2102')")
                      .arg(x)
                      .arg(x.startsWith(QLatin1Char('6')) ? 2 : x.startsWith(QLatin1Char('7')) ? 3 : 1));
        for (const QString &x : icms)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_situacao_tributaria (sequencial_categoria_entrada, codigo_st_de, "
                                 "codigo_st_para) VALUES (1, '%1', '000')").arg(x));
        for (const QString &x : ipi)
            Local(QStringLiteral("INSERT INTO erp_mat.depara_situacao_tributaria_ipi (sequencial_categoria_entrada, "
                                 "codigo_situacao_ipi_de, codigo_situacao_ipi_para) VALUES (1, '%1', '049')").arg(x));
        for (const QString &x : cofins)
            if (!x.isEmpty())
                Local(QStringLiteral("INSERT INTO erp_mat.depara_st_pis_cofins (sequencial_categoria_entrada, "
                                     "codigo_st_pis_cofins_de, codigo_st_pis_cofins_para) VALUES (1, '%1', '70')").arg(x));
    }

    // The automatic entry-tax rules in force since yesterday, one per tax for the category (the
    // supplier of SP, the company of RS): the entry CFOP of the document's direction, ICMS "000"
    // at 12 % (a rate the document's own, or its charging none, overrides), IPI "049", PIS/COFINS
    // "70" (the codes the manual mapping gives).
    void RegrasAutomaticas(const QByteArray &xml)
    {
        const XmlFornecedor d = LeXmlFornecedor(xml);
        Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 1");
        if (d.tipo == TipoXml::CTe) {
            // The freight category 2: a carrier of SP for the company of RS, 2353.
            Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, "
                  "uf_origem, uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) "
                  "VALUES (64, 2, 'SP', 'RS', '2353', '000', 12)");
            Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
                  "codigo_situacao_tributaria) VALUES (65, 2, '049')");
            Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
                  "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (66, 2, '70', 0, 0)");
            return;
        }
        if (d.nfe.itens.isEmpty())
            return;
        const QString cfop = d.nfe.itens.first().cfop;
        Local(QStringLiteral("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, "
                             "uf_origem, uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) "
                             "VALUES (61, 1, 'SP', 'RS', '%1102', '000', 12)")
                  .arg(cfop.startsWith(QLatin1Char('6')) ? 2 : cfop.startsWith(QLatin1Char('7')) ? 3 : 1));
        Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
              "codigo_situacao_tributaria) VALUES (62, 1, '049')");
        Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
              "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (63, 1, '70', 0, 0)");
    }

    // Rows the import writes; all of them 0 after a refusal.
    QString Escritos()
    {
        return Local("SELECT (SELECT count(*) FROM erp_mat.nota_entrada) || '/' || (SELECT count(*) FROM erp_mat.item_entrada) "
                     "|| '/' || (SELECT count(*) FROM erp_fin.titulo_pagar) || '/' || (SELECT count(*) FROM "
                     "erp_mat.depara_natureza_operacao)")
            .toString();
    }

    // Company 1's electronic-document service: the local fake, its credentials, the delimiter.
    void ConfiguraServico(const edoc::testing::FakeEDocService &fake, const char *delimitador)
    {
        using F = edoc::testing::FakeEDocService;
        Local(QStringLiteral("DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 1; "
                             "INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                             "edoc_senha, edoc_delimitador) VALUES (1, 'http://127.0.0.1', %1, '%2', '%3', '%4', '%5')")
                  .arg(fake.port())
                  .arg(QLatin1String(F::kGrupo), QLatin1String(F::kUsuario), QLatin1String(F::kSenha), QLatin1String(delimitador)));
    }

    // Loads, maps (a row the mapping left without a PARA PIS/COFINS gets "70", as the user types it)
    // and imports on today's date.
    // The authority holds the document imported (its key query answers it with its digest).
    qint64 Importa(TImportacaoXml &imp, const QByteArray &xml, int categoria)
    {
        isdm.DefineDocumento(xml);
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(categoria, QDate::currentDate());
        for (LinhaImportacao &l : imp.Linhas)
            if (l.pisCofinsPara.isEmpty())
                l.pisCofinsPara = QStringLiteral("70");
        Distribui(imp);
        return imp.Importa(QDate::currentDate());
    }

    // The user charges each material of direct application whole (its rows' net value, freight, IPI
    // and ICMS-ST), without an account.
    TServicoNotasDestinadasLocal isdm;
    erp::net::testing::FakeHttpServer isdmHttp;

    static void Distribui(TImportacaoXml &imp)
    {
        QMap<qint64, Currency> valores;
        for (const LinhaImportacao &l : imp.Linhas)
            if (l.aplicacaoDireta)
                valores[l.material] += l.valor - l.desconto + l.despesas + l.frete + l.valorIpi + l.valorIcmsSt + l.valorStRetido;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            imp.Distribuicao << DistribuicaoImportacao{0, it.key(), 0, 0, 0, it.value()};
    }
};

TEST_F(ImportacaoXml, EverySampleIsWrittenAndClosedWithItsOwnTotalsOrRefusedWithNothingWritten)
{
    PRECISA_AMOSTRAS();
    const QString divergem = QStringLiteral("Valor dos Títulos não confere com os itens da nota.");
    // A recipient abroad has no CNPJ: named by its name.
    const QString estrangeiro = QStringLiteral("não é a empresa 1");
    struct Caso {
        const char *arquivo;
        bool importa;   // false: refused with `recusa`
        QString recusa = {};
        // The published key is not the document's (a made-up key of a test file): refused as it
        // stands, the rest of the case is on the copy with the key its own parts make.
        bool chaveInventada = false;
    };
    const Caso casos[] = {
        {"nfe400-cnpj-alfanumerico-cpf-01.xml", true, {}, true},
        {"nfe400-cpf-difal-ipi-frete-01.xml", false, divergem},          // 19,104.00 of duplicates, vNF 19,606.03
        {"nfe400-csosn101-cpf-01.xml", false, divergem, true},           // 2,867.20 against 2,778.29
        {"nfe400-exportacao-frete-01.xml", false, estrangeiro},  // an export: the recipient is abroad
        {"nfe400-ibscbs-ipi-01.xml", true, {}, true},
        {"nfe400-icmsst-desconto-41itens-01.xml", true},
        {"nfe400-icmsst-ipi-desconto-interestadual-01.xml", true},
        {"nfe400-importacao-ii-vnf-sem-ii-01.xml", false, estrangeiro},  // the importer's own entry: recipient abroad
        {"nfe400-ipi-interestadual-39itens-01.xml", false, divergem, true},    // 195,634.19 against 11,221.13
        {"nfe400-retorno-industrializacao-10itens-01.xml", false, divergem, true},  // 6,520.59 against 6,633.59
        {"cte300-multimodal-4comp-01.xml", true, {}, true},
        {"cte300-rodoviario-icms12-01.xml", true, {}, true},
        {"cte300-simples-remetente-cpf-01.xml", true},
        {"cte400-icms60-st-01.xml", true, {}, true},
        {"cte400-rodoviario-6comp-01.xml", true, {}, true},
        {"cte400-tomador-outros-01.xml", true, {}, true},
        // The older layouts, through the same load, mapping and writer.
        {"nfe200-ipi-fci-01.xml", true},                  // 49.23 + IPI 2.46 = 51.69, one duplicate
        {"nfe310-csosn101-5itens-01.xml", false, divergem},  // seven duplicates of 689.91 against 689.91
        {"nfe310-veiculo-cpf-01.xml", true, {}, true},    // 5,288.00 + 1,500.00 = 6,788.00
        {"cte200-rodoviario-valores-sem-decimais-01.xml", true},  // 200, written as 200.00
        {"cte200-vrec-maior-que-vtprest-01.xml", true},   // the service's 50,635.27, not vRec's 59,243.23
    };
    // Each file under both mappings: what earlier imports taught (manual) and the automatic
    // entry-tax rules (one rule per tax for the category, in force since yesterday). The rules
    // choose the codes; the taxes are the ones the document charges under either.
    for (const bool automatico : {false, true})
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        SCOPED_TRACE(automatico ? "regras automáticas" : "mapeamento manual");
        Limpa();
        const QByteArray publicado = ArquivoPublicado(QString::fromLatin1(caso.arquivo));
        ASSERT_FALSE(publicado.isEmpty());
        Prepara(publicado);
        if (automatico)
            RegrasAutomaticas(publicado);
        if (caso.chaveInventada) {
            const QString antesDaChave = Escritos();
            TImportacaoXml imp(database.get());
            try {
                imp.Carrega(publicado, 1);
                ADD_FAILURE() << "a chave inventada foi aceita";
            } catch (const EImportacaoXml &e) {
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Atenção! Chave de acesso "))) << e.Message().toStdString();
            }
            EXPECT_EQ(Escritos(), antesDaChave);
        }
        const QByteArray xml = caso.chaveInventada ? ChaveRefeita(publicado) : publicado;
        const bool cte = QByteArray(caso.arquivo).startsWith("cte");
        const QString escritosAntes = Escritos();
        TImportacaoXml imp(database.get());
        qint64 nota = 0;
        try {
            nota = Importa(imp, xml, cte ? 2 : 1);
        } catch (const EImportacaoXml &e) {
            EXPECT_FALSE(caso.importa) << e.Message().toStdString();
            if (caso.recusa == divergem)
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao importar nota ") + Primeiro(xml, QStringLiteral("nNF")) +
                                                   QStringLiteral(" - ") + divergem))
                    << e.Message().toStdString();
            else
                EXPECT_TRUE(e.Message().contains(caso.recusa)) << e.Message().toStdString();
            EXPECT_EQ(Escritos(), escritosAntes);
            continue;
        }
        EXPECT_TRUE(caso.importa);
        EXPECT_EQ(imp.Automatico, automatico);
        EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
        const QString chave =
            QRegularExpression(QStringLiteral("Id=\"(?:NFe|CTe)([0-9A-Z]{44})\"")).match(QString::fromUtf8(xml)).captured(1);
        const QString total = cte ? Primeiro(xml, QStringLiteral("vTPrest")) : Primeiro(Totais(xml), QStringLiteral("vNF"));
        const QString cab = QStringLiteral("SELECT valor_total::numeric(15,2)::text || '|' || chave_acesso || '|' || situacao || "
                                           "'|' || importada || '|' || length(arquivo_xml) || '|' || especie "
                                           "FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota);
        EXPECT_EQ(Local(cab).toString(), QStringLiteral("%1|%2|F|1|%3|%4")
                                             .arg(ValorXml(total).cents() / 100.0, 0, 'f', 2)
                                             .arg(chave)
                                             .arg(QString::fromUtf8(xml).length())
                                             .arg(cte ? QStringLiteral("CTe") : QStringLiteral("NFe")));
        // The payables add up to the document's total: its duplicates, else one title of the total
        // (the CT-e's own, or the closing's at the company's minimum term).
        const QStringList dups = cte ? QStringList() : Todos(xml, QStringLiteral("vDup"));
        EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || sum(valor)::numeric(15,2) FROM erp_fin.titulo_pagar "
                                       "WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QStringLiteral("%1|%2").arg(dups.isEmpty() ? 1 : dups.size()).arg(ValorXml(total).cents() / 100.0, 0, 'f', 2));
        // The entry book of the closed invoice adds up to the document: its rows' accounting values
        // sum to vNF (of a CT-e, the service's vTPrest), the accounting value being the document's
        // total (Convênio SINIEF s/nº 1970 art. 70; the digital books' C190 adds up to C100's VL_DOC).
        EXPECT_EQ(Local(QStringLiteral("SELECT coalesce(sum(valor_contabil), 0)::numeric(15,2)::text FROM erp_fis.livro_entrada "
                                       "WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QString::number(ValorXml(total).cents() / 100.0, 'f', 2));
        if (cte) {
            EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || sum(valor_mercadoria)::numeric(15,2) || '|' || "
                                           "min(codigo_material) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                                .arg(nota))
                          .toString(),
                      QStringLiteral("1|%1|2000").arg(ValorXml(total).cents() / 100.0, 0, 'f', 2));
            // The ICMS the taker retains as substitute (ICMS60: vBCSTRet, vICMSSTRet at pICMSSTRet)
            // kept on the item as the file gives it (none: 0).
            EXPECT_EQ(Local(QStringLiteral("SELECT coalesce(sum(base_calculo_icms_st_retido), 0)::numeric(15,2) || '|' || "
                                           "coalesce(sum(valor_icms_st_retido), 0)::numeric(15,2) || '|' || "
                                           "coalesce(max(aliquota_icms_st_retido), 0)::numeric(15,2) FROM erp_mat.item_entrada "
                                           "WHERE sequencial_nota_entrada = %1").arg(nota))
                          .toString(),
                      QStringList({Soma({Primeiro(xml, QStringLiteral("vBCSTRet"))}), Soma({Primeiro(xml, QStringLiteral("vICMSSTRet"))}),
                                   Soma({Primeiro(xml, QStringLiteral("pICMSSTRet"))})})
                          .join(u'|'));
            continue;
        }
        // The items: one per product, with the document's products, discounts, IPI and ST.
        const QByteArray tot = Totais(xml);
        const QStringList cprods = Todos(xml, QStringLiteral("cProd"));
        const QSet<QString> produtos(cprods.begin(), cprods.end());
        EXPECT_EQ(Local(QStringLiteral(
                            "SELECT count(*) || '|' || sum(valor_mercadoria + valor_desconto_item)::numeric(15,2) || '|' || "
                            "sum(valor_desconto_item)::numeric(15,2) || '|' || sum(valor_ipi_nfe)::numeric(15,2) || '|' || "
                            "sum(valor_icms_st)::numeric(15,2) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                            .arg(nota))
                      .toString(),
                  QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(produtos.size())
                      .arg(Soma({Primeiro(tot, QStringLiteral("vProd"))}), Soma({Primeiro(tot, QStringLiteral("vDesc"))}),
                           Soma({Primeiro(tot, QStringLiteral("vIPI"))}), Soma({Primeiro(tot, QStringLiteral("vST"))})));
        // Each item's total is what the typed item's would be: its goods net of the discount, with
        // the IPI and the ICMS-ST the document charges on it; the items sum to vProd - vDesc + vIPI + vST.
        EXPECT_EQ(Local(QStringLiteral("SELECT sum(valor_total)::numeric(15,2)::text FROM erp_mat.item_entrada "
                                       "WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QString::number((ValorXml(Primeiro(tot, QStringLiteral("vProd"))) - ValorXml(Primeiro(tot, QStringLiteral("vDesc")))
                                   + ValorXml(Primeiro(tot, QStringLiteral("vIPI"))) + ValorXml(Primeiro(tot, QStringLiteral("vST"))))
                                          .cents() / 100.0,
                                  'f', 2));
        // Each item's ICMS as the file declares it: the base and the value of its rows (no base
        // declared: 0, never the goods' value), the rate of its last row, under the situation the
        // mapping gave ("000").
        // With it, each item's ICMS-ST and IPI, the sums of its rows' vICMSST and vIPI.
        QMap<QString, QStringList> bases, valores, sts, ipis;
        QMap<QString, QString> aliquotas;
        for (const IcmsDoItem &i : IcmsDosItens(xml)) {
            bases[i.produto] << i.base;
            valores[i.produto] << i.valor;
            aliquotas[i.produto] = i.aliquota;
            sts[i.produto] << i.st;
            ipis[i.produto] << i.ipi;
        }
        QStringList esperado;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it)
            esperado << QStringLiteral("%1|000|%2|%3|%4|%5|%6")
                            .arg(it.key(), Soma(it.value()), Soma({aliquotas.value(it.key())}), Soma(valores.value(it.key())),
                                 Soma(sts.value(it.key())), Soma(ipis.value(it.key())));
        esperado.sort();
        QStringList escrito = Local(QStringLiteral(
            "SELECT string_agg(mf.codigo_material_fornecedor || '|' || i.situacao_tributaria || '|' || "
            "i.base_calculo_icms::numeric(15,2) || '|' || i.aliquota_icms_nfe::numeric(15,2) || '|' || "
            "i.valor_icms_nfe::numeric(15,2) || '|' || coalesce(i.valor_icms_st, 0)::numeric(15,2) || '|' || "
            "coalesce(i.valor_ipi_nfe, 0)::numeric(15,2), ',') FROM erp_mat.item_entrada i "
            "JOIN erp_mat.material_fornecedor mf ON mf.codigo_material = i.codigo_material AND mf.codigo_fornecedor = 10 "
            "WHERE i.sequencial_nota_entrada = %1").arg(nota)).toString().split(u',');
        escrito.sort();
        EXPECT_EQ(escrito, esperado);
        // The entry book credits what the items carry: the items' ICMS bases and values as the file
        // declares them (every item is under a taxed situation and an entry for resale), and each
        // IPI not credited (situation 049) is no IPI of the book.
        QStringList todasBases, todosValores;
        for (const IcmsDoItem &i : IcmsDosItens(xml)) {
            todasBases << i.base;
            todosValores << i.valor;
        }
        EXPECT_EQ(Local(QStringLiteral("SELECT sum(base_calculo_icms)::numeric(15,2) || '|' || sum(valor_icms)::numeric(15,2) || "
                                       "'|' || sum(coalesce(valor_ipi, 0))::numeric(15,2) FROM erp_fis.livro_entrada "
                                       "WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QStringLiteral("%1|%2|0.00").arg(Soma(todasBases), Soma(todosValores)));
        // The other parts of vNF kept on the header: insurance, FCP, FCP-ST, returned IPI, relieved
        // ICMS and import tax, each the file's ICMSTot figure (absent: 0).
        EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('|', valor_seguro, valor_fcp, valor_fcp_st, valor_ipi_devolvido, "
                                       "valor_icms_desonerado, valor_imposto_importacao::numeric(15,2)) FROM erp_mat.nota_entrada "
                                       "WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QStringList({Soma({Primeiro(tot, QStringLiteral("vSeg"))}), Soma({Primeiro(tot, QStringLiteral("vFCP"))}),
                               Soma({Primeiro(tot, QStringLiteral("vFCPST"))}), Soma({Primeiro(tot, QStringLiteral("vIPIDevol"))}),
                               Soma({Primeiro(tot, QStringLiteral("vICMSDeson"))}), Soma({Primeiro(tot, QStringLiteral("vII"))})})
                      .join(u'|'));
    }
}

// A freight category that already has its CT-e parameter (CST 000 at 7 %, as an earlier CT-e
// taught it): cte300-rodoviario-icms12-01.xml charges ICMS00 on 2,300.00 at 12 %, 276.00 (its
// key made again from its parts: the published one has a wrong digit). The item books the
// document's own base, rate and value (LC 87/96 art. 20: the credit is the tax charged); the
// parameter, stored once, keeps what it had although this import's row says another PIS/COFINS.
TEST_F(ImportacaoXml, EachCTeBooksItsOwnIcmsAndTheCategorysParameterIsKept)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = ChaveRefeita(Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml")));
    ASSERT_FALSE(xml.isEmpty());
    Prepara(xml);
    Local("UPDATE erp_mat.parametro_import_xml_cte SET cst_icms = '000', aliquota_icms = 7 WHERE sequencial_categoria_entrada = 2");
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(2, QDate::currentDate());
    ASSERT_EQ(imp.Linhas.size(), 1);
    imp.Linhas[0].pisCofinsPara = QStringLiteral("50");
    const qint64 nota = imp.Importa(QDate::currentDate());
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao_tributaria || '|' || base_calculo_icms::numeric(15,2) || '|' || "
                                   "aliquota_icms_nfe::numeric(15,2) || '|' || valor_icms_nfe::numeric(15,2) || '|' || credita_icms "
                                   "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("000|2300.00|12.00|276.00|1"));
    EXPECT_EQ(Local("SELECT cst_icms || '|' || aliquota_icms::numeric(15,2) || '|' || cst_pis_cofins FROM "
                    "erp_mat.parametro_import_xml_cte WHERE sequencial_categoria_entrada = 2")
                  .toString(),
              QStringLiteral("000|7.00|70"));
}

// The freight category learned 2353 for a CT-e's CFOP (from a carrier of another state); a carrier
// of the company's own state (RS) gets the same code within the state, 1353, which the CFOP rule
// of the writer accepts; the one from SP keeps 2353.
TEST_F(ImportacaoXml, ALearnedCTeCfopTakesTheDirectionOfThisCarriersState)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-simples-remetente-cpf-01.xml"));
    Prepara(xml);
    for (const char *uf : {"RS", "SP"}) {
        SCOPED_TRACE(uf);
        Local(QStringLiteral("UPDATE erp_ven.entidade SET uf = '%1'").arg(QLatin1String(uf)));
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        ASSERT_EQ(imp.Linhas.size(), 1);
        EXPECT_EQ(imp.Linhas[0].cfopPara, QString::fromLatin1(QByteArray(uf) == "RS" ? "1353" : "2353"));
        EXPECT_NO_THROW(ValidaCfopOperacao(TipoXml::CTe, QStringLiteral("3"), imp.Linhas[0].cfopDe, imp.Linhas[0].cfopPara,
                                           imp.UfEmitente, imp.UfEmpresa));
    }
}

TEST_F(ImportacaoXml, BadDocumentsAreRefusedWithTheirReasonAndNothingIsWritten)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    Prepara(bom);
    struct Caso {
        const char *nome;
        QByteArray xml;
        QString contem;  // a piece of the message
    };
    QByteArray estranho = bom;
    estranho.replace(QByteArray("<dest>"), QByteArray("<dest><CNPJ>99888777000166</CNPJ><!--"))
        .replace(QByteArray("</dest>"), QByteArray("--></dest>"));
    QByteArray grande = bom;
    grande.append(QByteArray(50 * 1024 * 1024, ' '));
    const QString antes = Escritos();
    const Caso casos[] = {
        {"malformed", bom.left(bom.size() / 2), QString()},
        {"a layout no form reads", Arquivo(QStringLiteral("nfe310-csosn101-5itens-01.xml")).replace("versao=\"3.10\"", "versao=\"3.00\""),
         QStringLiteral("3.00")},
        {"a recipient that is not the company", estranho, QStringLiteral("não é a empresa 1")},
        {"a 50 MB file", grande, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TImportacaoXml imp(database.get());
        EXPECT_THROW(
            {
                try {
                    imp.Carrega(c.xml, 1);
                } catch (const EImportacaoXml &e) {
                    EXPECT_FALSE(e.Message().isEmpty());
                    EXPECT_TRUE(e.Message().contains(c.contem)) << e.Message().toStdString();
                    throw;
                }
            },
            EImportacaoXml);
        EXPECT_EQ(Escritos(), antes);
    }
}

// Documents the company does not owe, or that are not what they were signed as, made by small
// edits of the public samples: each refused at loading with its reason, nothing written. The
// NF-e is nfe200-ipi-fci-01.xml (signed, key 35131060891033000109550010000445251634720505, cNF
// 63472050, cDV 5, authorised by cStat 100, vNF 51.69).
TEST_F(ImportacaoXml, DocumentsNotOwedOrForgedAreRefusedWithTheirReasonAndNothingWritten)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    ASSERT_FALSE(bom.isEmpty());
    const QByteArray chave = "35131060891033000109550010000445251634720505";
    const qsizetype i = bom.indexOf("<infNFe"), f = bom.indexOf("</infNFe>") + 9;
    // A copy of infNFe worth ten times as much placed before the signed one.
    const QByteArray embrulhada =
        QByteArray(bom).insert(i, bom.mid(i, f - i).replace("<vNF>51.69</vNF>", "<vNF>516.90</vNF>").replace("<vDup>", "<vDup>1"));
    // The same document under another numeric code, its key made again with a right digit.
    const QByteArray outroCodigo = ChaveRefeita(QByteArray(bom).replace("<cNF>63472050</cNF>", "<cNF>63472051</cNF>"));
    ASSERT_NE(outroCodigo.indexOf("35131060891033000109550010000445251634720513"), -1);  // digit 3 by the modulo-11 rule
    const qsizetype n = bom.indexOf("<NFe"), fn = bom.indexOf("</NFe>") + 6;
    const QByteArray semProtocolo = bom.mid(n, fn - n);
    QByteArray atributos;
    for (int k = 0; k < 100000; ++k)
        atributos += " a" + QByteArray::number(k) + "=\"1\"";
    const QByteArray cte = Arquivo(QStringLiteral("cte300-simples-remetente-cpf-01.xml"));
    ASSERT_FALSE(cte.isEmpty());

    struct Caso {
        const char *nome;
        QByteArray xml;
        QString mensagem;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"a wrapped signature", embrulhada,
         QStringLiteral("O XML da NF-e tem mais de um elemento <infNFe> dentro de <NFe>; o leiaute admite um só e o documento não "
                        "será lido."),
         [&] {
             Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 1) "
                   "ON CONFLICT (codigo_empresa) DO UPDATE SET recusa_xml_assinatura_invalida = 1");
         }},
        {"a changed key digit", QByteArray(bom).replace(chave, "35131060891033000109550010000445251634720506"),
         QStringLiteral("Atenção! Chave de acesso 35131060891033000109550010000445251634720506 inválida: o dígito verificador da "
                        "chave não confere (a chave termina em 6, o cálculo dá 5). Importação não realizada."),
         {}},
        {"a changed numeric code with a right digit, the document imported before", outroCodigo,
         QStringLiteral("Atenção! O documento 44525 série 1 do emitente 60891033000109 já foi lançado nesta empresa (Nota de "
                        "Entrada %1). Importação não realizada."),
         [&] {
             TImportacaoXml primeira(database.get());
             ASSERT_GT(Importa(primeira, bom, 1), 0);
             isdm.DefineDocumento(outroCodigo);  // the authority holds the second key too
         }},
        {"a cancellation protocol",
         QByteArray(bom).replace("<cStat>100</cStat>", "<cStat>101</cStat>").replace("Autorizado o uso da NF-e", "Cancelamento de NF-e homologado"),
         QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (101 - Cancelamento de NF-e homologado); não é "
                        "devido e não será importado.").arg(QString::fromLatin1(chave)),
         {}},
        {"no protocol, cancelled at the tax authority", semProtocolo,
         QStringLiteral("Atenção! O documento de chave de acesso %1 não traz o protocolo de autorização e a SEFAZ não o dá como "
                        "autorizado (Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, "
                        "verifique!). Importação não realizada.").arg(QString::fromLatin1(chave)),
         [&] { isdm.DefineNota(QString::fromLatin1(chave), QStringLiteral("CANCELADA")); }},
        {"no protocol, the tax authority's query unreachable", semProtocolo,
         QStringLiteral("Atenção! O documento de chave de acesso %1 não traz o protocolo de autorização e a SEFAZ não pôde ser "
                        "consultada: ").arg(QString::fromLatin1(chave)),
         [&] {
             QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP")).setValue(QStringLiteral("NFeDestinadas/Endereco"),
                                                                                   QStringLiteral("http://127.0.0.1:9/"));
         }},
        {"a CT-e its sender pays, to the company as recipient", cte,
         QStringLiteral("Atenção! O tomador do serviço do CT-e (72304553915) não é a empresa 1 - Frigorífico Sul; o frete é devido "
                        "por quem o toma. Importação não realizada."),
         [&] { Local("UPDATE erp_fis.empresa SET cnpj = '03851469000122' WHERE codigo_empresa = 1"); }},
        // A protocol typed beside the document: cStat 100 of its key, but a digVal that is not the
        // digest of its infNFe; taken as no protocol, and the authority does not know the key.
        {"a typed protocol", QByteArray(bom).replace("<digVal>dndW1koiOiYKZkXf7cWtg5vfL2Y=</digVal>", "<digVal>AAAA</digVal>"),
         QStringLiteral("Atenção! O documento de chave de acesso %1 traz um protocolo que não é o da SEFAZ para este documento "
                        "(digVal \"AAAA\" não é o resumo do documento assinado) e a SEFAZ n")
             .arg(QString::fromLatin1(chave)),
         [&] {
             QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
                 .setValue(QStringLiteral("NFeDestinadas/Endereco"), isdmHttp.baseUrl() + QStringLiteral("/"));
             isdm.DefineSituacaoPadrao(QString());
             isdm.DefineNota(QString::fromLatin1(chave), QString());
         }},
        // Its value edited after signing, the company without a parameter of its own: refused.
        {"an edited signed file, the company's default", QByteArray(bom).replace("<vNF>51.69</vNF>", "<vNF>516.90</vNF>"),
         QStringLiteral("Atenção! Assinatura digital do documento inválida: O documento foi alterado depois de assinado (o resumo "
                        "não confere). Importação não realizada."),
         [&] { Local("DELETE FROM erp_mat.parametro_materiais"); }},
        {"an unsigned document, the parameter's default", semProtocolo.left(semProtocolo.indexOf("<Signature")) + "</NFe>",
         QStringLiteral("Atenção! Assinatura digital do documento inválida: Documento sem assinatura digital. Importação não "
                        "realizada."),
         [&] {
             Local("DELETE FROM erp_mat.parametro_materiais");
             Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa) VALUES (1)");
         }},
        {"100,000 attributes on one element", QByteArray(bom).replace("<vNF>", "<vNF" + atributos + ">"),
         QStringLiteral("XML inválido na linha 1: um elemento com mais de 16 atributos, além do que os leiautes fiscais usam; o "
                        "documento não será lido."),
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Prepara(c.xml == cte ? cte : bom);
        if (c.prepara)
            c.prepara();
        const qint64 anterior = Local("SELECT coalesce(max(sequencial_nota_entrada), 0) FROM erp_mat.nota_entrada").toLongLong();
        const QString antes = Escritos();
        QElapsedTimer tempo;
        tempo.start();
        TImportacaoXml imp(database.get());
        try {
            imp.Carrega(c.xml, 1);
            ADD_FAILURE() << "carregado";
        } catch (const EImportacaoXml &e) {
            const QString esperado = c.mensagem.contains(u"%1") ? c.mensagem.arg(anterior) : c.mensagem;
            EXPECT_TRUE(e.Message().startsWith(esperado)) << e.Message().toStdString();
        }
        EXPECT_LT(tempo.elapsed(), 10000);
        EXPECT_EQ(Escritos(), antes);
    }
}

TEST_F(ImportacaoXml, AKeyIsImportedOnceAndAMissingMappingOrAFailureHalfwayWritesNothing)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    Prepara(xml);
    const QString antes = Escritos();
    {
        // A product without its material: refused at "Importar", nothing written.
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, QDate::currentDate());
        imp.Linhas[3].material = 0;
        try {
            imp.Importa(QDate::currentDate());
            ADD_FAILURE() << "importado";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Erro ao importar nota %1 -  - Existe campo Para do produto que deve ser "
                                                  "informado.").arg(Primeiro(xml, QStringLiteral("nNF"))));
        }
        EXPECT_EQ(Escritos(), antes);
    }
    for (const char *etapa : {"Cabecalho", "Itens", "DePara", "Titulos", "Commit"}) {
        SCOPED_TRACE(etapa);
        TImportacaoXml imp(database.get());
        imp.AntesDaEtapa = [&](const QString &e) {
            if (e == QLatin1String(etapa))
                throw Exception(QStringLiteral("falha de teste"));
        };
        EXPECT_THROW(Importa(imp, xml, 1), EImportacaoXml);
        EXPECT_EQ(Escritos(), antes);
    }
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 1);
    EXPECT_GT(nota, 0);
    TImportacaoXml outra(database.get());
    try {
        outra.Carrega(xml, 1);
        ADD_FAILURE() << "carregado duas vezes";
    } catch (const EImportacaoXml &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("já foi importado"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::number(nota)));
    }
}

TEST_F(ImportacaoXml, WhatOneImportIsToldTheNextProposesAndSupplierCodesAreKeptAsWritten)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-cnpj-alfanumerico-cpf-01.xml"));
    Prepara(xml);
    // Nothing learned yet for category 1 of this product: the user types the PARA values.
    Local("TRUNCATE erp_mat.material_fornecedor, erp_mat.depara_natureza_operacao, erp_mat.depara_situacao_tributaria, "
          "erp_mat.depara_situacao_tributaria_ipi, erp_mat.depara_st_pis_cofins");
    const XmlFornecedor d = LeXmlFornecedor(xml);
    const ItemNFeXml &item = d.nfe.itens.first();
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(1, QDate::currentDate());
    ASSERT_EQ(imp.Linhas.size(), 1);
    LinhaImportacao &l = imp.Linhas[0];
    EXPECT_EQ(l.material, 0);
    EXPECT_TRUE(l.cfopPara.isEmpty());
    l.material = 1001;
    l.unidadeMaterial = item.unidade;
    l.cfopPara = QStringLiteral("1102");
    l.icmsPara = QStringLiteral("90");
    l.ipiPara = QStringLiteral("49");
    l.pisCofinsPara = QStringLiteral("70");
    imp.Importa(QDate::currentDate());
    // The supplier's code as written (an alphanumeric code is not cut to its digits); the codes padded.
    EXPECT_EQ(Local("SELECT string_agg(codigo_material_fornecedor, ',') FROM erp_mat.material_fornecedor").toString(),
              item.codigo.trimmed());
    EXPECT_EQ(Local("SELECT codigo_st_para FROM erp_mat.depara_situacao_tributaria").toString(), QStringLiteral("090"));
    EXPECT_EQ(Local("SELECT codigo_situacao_ipi_para FROM erp_mat.depara_situacao_tributaria_ipi").toString(),
              QStringLiteral("049"));

    // Another document of the same supplier and product: the mapping proposes what was learned.
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'C'");
    TImportacaoXml proxima(database.get());
    proxima.Carrega(xml, 1);
    proxima.MapeiaCategoria(1, QDate::currentDate());
    ASSERT_EQ(proxima.Linhas.size(), 1);
    const LinhaImportacao &p = proxima.Linhas[0];
    EXPECT_EQ(p.material, 1001);
    EXPECT_EQ(p.cfopPara, QStringLiteral("1102"));
    EXPECT_EQ(p.icmsPara, QStringLiteral("090"));
    EXPECT_EQ(p.ipiPara, QStringLiteral("049"));
    EXPECT_EQ(p.pisCofinsPara, QStringLiteral("70"));
}

// The item credits its ICMS-ST only when the ICMS situation it is mapped to carries substitution
// (`substituicao_tributaria` 1 of the situation's row).
TEST_F(ImportacaoXml, TheItemCreditsItsStOnlyUnderASituationWithSubstitution)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-cnpj-alfanumerico-cpf-01.xml"));
    const struct {
        const char *situacao;
        int creditaSt;
    } casos[] = {{"010", 1}, {"090", 0}, {"000", 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.situacao);
        Limpa();
        Prepara(xml);
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
              "substituicao_tributaria) VALUES ('010', 'Tributada e com cobrança do ICMS por ST', 1, 1)");
        Local("UPDATE erp_mat.depara_situacao_tributaria SET codigo_st_para = '" + QString::fromLatin1(caso.situacao) + "'");
        TImportacaoXml imp(database.get());
        Importa(imp, xml, 1);
        EXPECT_EQ(Local("SELECT string_agg(situacao_tributaria || ':' || coalesce(credita_icms_st, 0), ',') "
                        "FROM erp_mat.item_entrada").toString(),
                  QString::fromLatin1(caso.situacao) + ":" + QString::number(caso.creditaSt));
    }
}

// nfe400-ibscbs-ipi-01.xml charges ICMS of 12.00 on a base of 67.00 on its one item, mapped to the
// taxed situation "000". The item keeps the tax the document charged, but credits it in the month
// only when it comes in to be resold or made into goods: material for use or consumption (x407,
// x556, x557) gives no credit (LC 87/96 art. 33 I) and a fixed asset's (x406, x551, x552) goes to
// the CIAP in 48 instalments (art. 20 §5º), so the entry book does not credit it either: its row
// has no ICMS base or tax (an operation without credit, booked under "Outras").
TEST_F(ImportacaoXml, TheItemCreditsItsIcmsOnlyWhenItComesInForResaleOrProduction)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    const struct {
        const char *cfop;
        const char *esperado;  // credita_icms | ICMS value kept | the book row's ICMS base:tax
    } casos[] = {
        {"1102", "1|12.00|67.00:12.00"},  // purchase for resale: credited
        {"1101", "1|12.00|67.00:12.00"},  // purchase for production: credited
        {"1407", "0|12.00|0.00:0.00"},     // use and consumption, tax paid by substitution
        {"1556", "0|12.00|0.00:0.00"},     // use and consumption
        {"1557", "0|12.00|0.00:0.00"},     // transfer for use and consumption
        {"1406", "0|12.00|0.00:0.00"},     // fixed asset, tax paid by substitution
        {"1551", "0|12.00|0.00:0.00"},     // fixed asset
        {"1552", "0|12.00|0.00:0.00"},     // transfer of a fixed asset
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cfop);
        Limpa();
        Prepara(xml);
        Local("UPDATE erp_mat.depara_natureza_operacao SET codigo_natureza_operacao_para = '" + QString::fromLatin1(caso.cfop) +
              "'");
        TImportacaoXml imp(database.get());
        const qint64 nota = Importa(imp, xml, 1);
        ASSERT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
        EXPECT_EQ(Local(QStringLiteral(
                            "SELECT concat_ws('|', (SELECT coalesce(credita_icms, -1) || '|' || valor_icms_nfe::numeric(15,2) "
                            "                         FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1), "
                            "       (SELECT sum(base_calculo_icms)::numeric(15,2) || ':' || sum(valor_icms)::numeric(15,2) "
                            "          FROM erp_fis.livro_entrada WHERE sequencial_nota_entrada = %1))")
                            .arg(nota))
                      .toString(),
                  QString::fromLatin1(caso.esperado));
    }
}

// In force from their start day, the entry-tax rules give the freight row its CFOP, situations and
// rates (the ICMS rule matched on the company's own state, also when no caller gave it), the rules
// taken are kept on the item, and a missing rule stops the mapping naming the tax.
TEST_F(ImportacaoXml, TheAutomaticEntryTaxRulesMapFromTheirStartDayAndAMissingRuleIsNamed)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 5");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (71, 2, 'SP', 'RS', '2353', '000', 12)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (72, 2, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (73, 2, '50', 1.65, 7.6)");
    {
        // Before the start day: the learned mapping (the freight parameter's ICMS 090).
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate().addDays(-6));
        EXPECT_FALSE(imp.Automatico);
        ASSERT_EQ(imp.Linhas.size(), 1);
        EXPECT_EQ(imp.Linhas[0].icmsPara, QStringLiteral("090"));
        EXPECT_EQ(imp.Linhas[0].regraIcms, 0);
    }
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(2, QDate::currentDate().addDays(-5));
    EXPECT_TRUE(imp.Automatico);
    ASSERT_EQ(imp.Linhas.size(), 1);
    const LinhaImportacao &l = imp.Linhas[0];
    EXPECT_EQ(l.cfopPara, QStringLiteral("2353"));
    EXPECT_EQ(l.icmsPara, QStringLiteral("000"));
    EXPECT_EQ(l.ipiPara, QStringLiteral("049"));
    EXPECT_EQ(l.pisCofinsPara, QStringLiteral("50"));
    EXPECT_EQ(l.aliquotaIcms, Currency::fromCents(1200));
    EXPECT_EQ(l.aliquotaCofins, Currency::fromCents(760));
    const qint64 nota = imp.Importa(QDate::currentDate());
    // The rules taken, computed values not released, the CT-e's total as the ICMS base.
    EXPECT_EQ(Local(QStringLiteral("SELECT id_parametro_imp_ent_icms || '|' || id_parametro_imp_ent_ipi || '|' || "
                                   "id_parametro_imp_ent_piscofins || '|' || liberado_valor_icms_nfe || '|' || codigo_operacao "
                                   "|| '|' || base_calculo_icms::numeric(15,2) FROM erp_mat.item_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("71|72|73|0|2353|2300.00"));

    Local("UPDATE erp_mat.nota_entrada SET situacao = 'C'");
    Local("DELETE FROM erp_fis.parametro_imp_ent_ipi");
    TImportacaoXml semIpi(database.get());
    semIpi.Carrega(xml, 1);
    try {
        semIpi.MapeiaCategoria(2, QDate::currentDate());
        ADD_FAILURE() << "mapeado sem regra de IPI";
    } catch (const EImportacaoXml &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: \r"
                                                          "Não foi encontrado uma Regra de impostos de IPI para entrada desse "
                                                          "produto: ")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(semIpi.Linhas.isEmpty());
}

// The unattended import of a multi-CT-e row: each missing condition written to the row's log with
// nothing imported; with all of them, the CT-e imported by the entry-tax rules on its emission
// day, closed, its freight charged to the configured account, and the log cleared.
TEST_F(ImportacaoXml, AMultiCTeRowIsImportedUnattendedOrItsLogSaysWhyNot)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte400-rodoviario-6comp-01.xml"));
    Prepara(xml);
    const QDate emissao = DataXml(LeXmlFornecedor(xml).cte.dhEmi);
    Local("TRUNCATE erp_ven.item_multicte, erp_ven.parametros, erp_fis.conta_contabil, erp_mat.objeto_custo_item_entrada, "
          "erp_fis.parametro_imp_ent_icms, erp_fis.parametro_imp_ent_ipi, erp_fis.parametro_imp_ent_piscofins");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (81, 2, 'SP', 'RS', '2353', '000', 12)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (82, 2, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (83, 2, '70')");
    Local(QStringLiteral("INSERT INTO erp_ven.item_multicte (id_item_multicte, sequencial_romaneio, sequencial_pedido, "
                         "cte_chave_acesso, cte_data_emissao, cte_xml) VALUES (1, 10, 20, '%1', '%2', $x$%3$x$)")
              .arg(CabecalhoDoXml(LeXmlFornecedor(xml)).chaveAcesso, emissao.toString(Qt::ISODate), QString::fromUtf8(xml)));
    auto log = [&] { return Local("SELECT coalesce(cte_log_erros, '') FROM erp_ven.item_multicte WHERE id_item_multicte = 1").toString(); };
    struct Passo {
        const char *nome, *sql, *mensagem;
    } passos[] = {
        {"rules not in force", "UPDATE erp.config_erp SET inicio_imposto_entrada_auto = NULL",
         "É necessário ativar as Regras de Imposto Automático"},
        {"emitted before the rules' start", "UPDATE erp.config_erp SET inicio_imposto_entrada_auto = DATE '%1' + 1",
         "Data de Emissão é \"anterior\""},
        {"no parameters", "UPDATE erp.config_erp SET inicio_imposto_entrada_auto = DATE '%1'", "\"Categoria de Entrada\""},
        {"no account", "INSERT INTO erp_ven.parametros (codigo_empresa, multicte_categoria) VALUES (1, 2)", "\"Conta Contábil\""},
        {"an account of another group",
         "UPDATE erp_ven.parametros SET multicte_conta_contabil = 3101; INSERT INTO erp_fis.conta_contabil "
         "(codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES (1, 3101, 2, 1)",
         "\"Conta Contábil\""},
        {"a cost centre but no cost object",
         "INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) "
         "VALUES (2, 3101, 1, 1)",
         "\"Objeto de Custo\""},
        {"no XML on the row", "UPDATE erp_ven.parametros SET multicte_objeto_custo = 44; "
                              "DELETE FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = 44; "
                              "INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (44, 'Fretes', 1); "
                              "UPDATE erp_ven.item_multicte SET cte_xml = NULL",
         "Erro ao importar XML do CTe: Chave de Acesso: "},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        Local(QString::fromUtf8(p.sql).replace(QStringLiteral("%1"), emissao.toString(Qt::ISODate)));
        const ResultadoMultiCTe r = ImportaMultiCTe(database.get(), 1, 1);
        EXPECT_EQ(r.nota, 0);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(p.mensagem))) << r.erro.toStdString();
        EXPECT_EQ(log(), r.erro);
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.nota_entrada WHERE importada = 1").toInt(), 0);
    }
    // Now from the list's "Multi CTe" tab: the row shown, imported with its button, the list on the invoice.
    Local(QStringLiteral("UPDATE erp_ven.item_multicte SET cte_xml = $x$%1$x$").arg(QString::fromUtf8(xml)));
    Local("TRUNCATE erp_ven.romaneio");
    Local("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (10, 1)");
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    auto *aba = lista->findChild<QWidget *>(QStringLiteral("tsMultiCTe"));
    auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("GradeMultiCTe"));
    ASSERT_TRUE(aba && grade);
    lista->pgPrincipal->setCurrentWidget(aba);
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 3)->text(), CabecalhoDoXml(LeXmlFornecedor(xml)).chaveAcesso);
    EXPECT_EQ(grade->item(0, 6)->text(), log());
    grade->setCurrentCell(0, 0);
    lista->findChild<TButton *>(QStringLiteral("btnImportarMultiCTE"))->Click();
    ASSERT_TRUE(lista->Q_Nota_Entrada.Active()) << log().toStdString();
    ResultadoMultiCTe r;
    r.nota = lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    EXPECT_GT(r.nota, 0);
    EXPECT_EQ(grade->item(0, 7)->text(), Primeiro(xml, QStringLiteral("nCT")));
    lista->Free();
    EXPECT_EQ(log(), QString());
    const QString total = Primeiro(xml, QStringLiteral("vTPrest"));
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao || '|' || data_entrada::date || '|' || valor_total FROM erp_mat.nota_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(r.nota))
                  .toString(),
              QStringLiteral("F|%1|%2").arg(emissao.toString(Qt::ISODate), total));
    EXPECT_EQ(Local(QStringLiteral("SELECT codigo_empenho || '|' || codigo_objeto_custo || '|' || valor || '|' || "
                                   "(sequencial_item_entrada IS NOT NULL) FROM erp_mat.objeto_custo_item_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(r.nota))
                  .toString(),
              QStringLiteral("3101|44|%1|true").arg(total));
    // Once more: the key is already imported, and the row says so.
    const ResultadoMultiCTe outra = ImportaMultiCTe(database.get(), 1, 1);
    EXPECT_EQ(outra.nota, 0);
    EXPECT_TRUE(log().contains(QStringLiteral("já foi importado"))) << log().toStdString();
}

// The road: a supplier's NF-e chosen on the list's "Importação XML" tab, mapped on the import form
// (the user types the date, the category and a PARA code the mapping did not know), imported,
// closed, shown in the list, and its payables there for the payables list.
TEST_F(ImportacaoXml, FromTheListsTabToAClosedInvoiceWithItsPayables)
{
    PRECISA_AMOSTRAS();
    const QString arquivo = PastaAmostras() + QStringLiteral("/nfe400-icmsst-desconto-41itens-01.xml");
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-icmsst-desconto-41itens-01.xml"));
    Prepara(xml);
    Local("DELETE FROM erp_mat.depara_st_pis_cofins");
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    auto *botao = lista->findChild<TButton *>(QStringLiteral("btnImportarArquivoXml"));
    ASSERT_NE(botao, nullptr);
    dialogs.expectFileDialog(arquivo);
    dialogs.expectModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo &f) {
        DataDeHojeECategoria(f, "1");
        ASSERT_EQ(f.Grade->rowCount(), 41);
        for (int r = 0; r < f.Grade->rowCount(); ++r)
            f.Grade->item(r, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cPisCofinsPara)->setText(QStringLiteral("70"));
        f.B_Grava->Click();
    });
    dialogs.expectMessage(QStringLiteral(" - Dados Importados com sucesso."));
    botao->Click();
    ASSERT_TRUE(lista->Q_Nota_Entrada.Active());
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsCurrency(), ValorXml(QStringLiteral("3251.92")));
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("F"));
    const QString nota = lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsString();
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || sum(valor) || '|' || min(codigo_fornecedor) FROM erp_fin.titulo_pagar "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("%1|3251.92|10").arg(Todos(xml, QStringLiteral("vDup")).size()));
    lista->Free();
}

// A CT-e's instalments are its cobr/dup (number, due date, value), not its cobr/fat: a freight of
// 2,300.00 in two duplicates becomes two titles of 1,150.00 on their own due dates.
TEST_F(ImportacaoXml, TheTitlesOfACTeAreItsDuplicates)
{
    PRECISA_AMOSTRAS();
    QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    xml.replace("</infModal>", "</infModal><cobr><fat><nFat>77</nFat><vOrig>2300.00</vOrig><vDesc>0.00</vDesc><vLiq>2300.00</vLiq>"
                               "</fat><dup><nDup>001</nDup><dVenc>2031-02-10</dVenc><vDup>1150.00</vDup></dup><dup><nDup>002</nDup>"
                               "<dVenc>2031-01-10</dVenc><vDup>1150.00</vDup></dup></cobr>");
    Prepara(xml);
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 2);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(numero_titulo || ' ' || data_vencimento::date || ' ' || valor, ', ' "
                                   "ORDER BY numero_titulo) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("%1-1 2031-01-10 1150.00, %1-2 2031-02-10 1150.00").arg(Primeiro(xml, QStringLiteral("nCT"))));
}

// An open advance of the supplier settled by the invoice: taken once off the first instalments by due
// date (not off each of them), so that the titles still add up to the document; the advance linked
// with the part it settles, and the closing generating nothing more.
TEST_F(ImportacaoXml, AnAdvanceIsTakenOnceOffTheInstalmentsAndTheTitlesStillAddUp)
{
    PRECISA_AMOSTRAS();
    // The sample's one duplicate of 879.68 made two: 400.00 due 10/01/2031 and 479.68 due 10/02/2031.
    QByteArray xml = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    const qsizetype a = xml.indexOf("<dup>"), b = xml.indexOf("</dup>") + 6;
    ASSERT_GT(a, 0);
    xml.replace(a, b - a, "<dup><nDup>001</nDup><dVenc>2031-01-10</dVenc><vDup>400.00</vDup></dup>"
                          "<dup><nDup>002</nDup><dVenc>2031-02-10</dVenc><vDup>479.68</vDup></dup>");
    Prepara(xml);
    // An open advance of 410.00: the first instalment goes whole, the second loses 10.00
    // (taken off each, the titles would add up to 879.68 - 410.00 = 469.68 and be refused).
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem, "
          "data_emissao, data_vencimento, valor, valor_pago) VALUES (900, 1, 10, 'ADT-1', 'A', DATE '2030-12-01', "
          "DATE '2030-12-01', 410.00, 0)");
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    ASSERT_EQ(imp.Adiantamentos.size(), 1);
    EXPECT_EQ(imp.Adiantamentos.first().aberto, Currency::fromCents(41000));
    imp.UsaAdiantamento(900);
    imp.UsaAdiantamento(900);  // once only
    QStringList titulos;
    for (const TituloImportacao &t : imp.Titulos)
        titulos << QStringLiteral("%1 %2").arg(t.adiantamento).arg(t.valor.cents());
    EXPECT_EQ(titulos, QStringList({QStringLiteral("0 46968"), QStringLiteral("900 41000")}));
    imp.MapeiaCategoria(1, QDate::currentDate());
    for (LinhaImportacao &l : imp.Linhas)
        if (l.pisCofinsPara.isEmpty())
            l.pisCofinsPara = QStringLiteral("70");
    const qint64 nota = imp.Importa(QDate::currentDate());
    EXPECT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    const QString numero = Primeiro(xml, QStringLiteral("nNF"));
    // By due date: the advance is position 1, the remaining instalment position 2.
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(numero_titulo || ' ' || valor, ', ' ORDER BY data_vencimento) "
                                   "FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("ADT-1 410.00, %1-2 469.68").arg(numero));
    EXPECT_EQ(Local(QStringLiteral("SELECT valor_pago::numeric(15,2)::text FROM erp_mat.vencimentos_nota WHERE sequencial_nota_entrada = %1 AND "
                                   "sequencial_titulo_pagar = 900").arg(nota))
                  .toString(),
              QStringLiteral("410.00"));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.titulo_fechamento_nota WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toInt(),
              0);
}

// A CT-e of a category that relates documents links each NF-e it carried: the company's incoming
// invoice of the key when there is one, else the key with the model, series and number it holds.
TEST_F(ImportacaoXml, TheNFeACTeCarriedAreLinkedToItsInvoice)
{
    PRECISA_AMOSTRAS();
    // The sample's eight carried keys are all 9s: each made a key of its own (model 55, series 001,
    // number 1000 + i): the first a supplier's, the others the company's own sales.
    QByteArray xml = Arquivo(QStringLiteral("cte300-multimodal-4comp-01.xml"));
    const XmlFornecedor lido = LeXmlFornecedor(xml);
    const QString cnpjEmpresa = !lido.cte.tomadorDocumento.isEmpty() ? lido.cte.tomadorDocumento : CabecalhoDoXml(lido).cnpjDestinatario;
    ASSERT_EQ(cnpjEmpresa.size(), 14);
    for (int i = 1; i <= 8; ++i) {
        const qsizetype p = xml.indexOf("<chave>" + QByteArray(44, '9') + "</chave>");
        ASSERT_GT(p, 0);
        xml.replace(p + 7, 44, (QStringLiteral("431801") + (i == 1 ? QStringLiteral("12345678000190") : cnpjEmpresa) +
                                QStringLiteral("5500100000%1").arg(1000 + i, 4, 10, QLatin1Char('0')) + QStringLiteral("1000000010"))
                                   .toLatin1());
    }
    Prepara(xml);
    Local("DELETE FROM erp_mat.nota_entrada");
    Local("UPDATE erp_mat.categoria_nota_entrada SET relacionar_documentos = 1 WHERE sequencial_categoria_entrada = 2");
    const QStringList chaves = LeXmlFornecedor(xml).cte.nfesReferenciadas;
    ASSERT_EQ(chaves.size(), 8);
    // The first carried NF-e is already an incoming invoice of the company.
    Local(QStringLiteral("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, situacao, "
                         "chave_acesso) VALUES (555, 1, 1, 'F', '%1')").arg(chaves.first()));
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 2);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || count(*) FILTER (WHERE tipo = 'E' AND nota_entrada_relacionada = 555) "
                                   "|| '|' || count(*) FILTER (WHERE tipo = 'I') FROM erp_mat.nota_entrada_documentos "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("8|1|7"));
    // A key not found: model characters 21-22, series 23-25, number 26-34 of the key.
    const QString k = chaves.last();
    EXPECT_EQ(Local(QStringLiteral("SELECT modelo || '|' || serie || '|' || numero_documento FROM erp_mat.nota_entrada_documentos "
                                   "WHERE sequencial_nota_entrada = %1 AND chave_acesso = '%2'").arg(nota).arg(k))
                  .toString(),
              QStringLiteral("NFE|%1|%2").arg(k.mid(22, 3)).arg(k.mid(25, 9).toLongLong()));
}

// The recipient's events and the DANFE through the electronic-document service (a local fake): the
// codes each item sends, an event sent twice, a CT-e's disagreement, the limits on the keys, a
// service not configured; the DANFE a checked PDF from the service's own origin, nothing else.
TEST_F(ImportacaoXml, ManifestationAndDanfeGoThroughTheServiceWithoutShowingItsPassword)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    Prepara(nfe);
    const QString chave = CabecalhoDoXml(LeXmlFornecedor(nfe)).chaveAcesso;
    Local("TRUNCATE erp_fis.mde_consultaretorno, erp_nfe.historico_manifesto, erp_nfe.parametros");
    auto texto = [](const QList<LinhaLog> &log) {
        QStringList r;
        for (const LinhaLog &l : log)
            r << l.texto;
        return r.join(QLatin1Char('\n'));
    };
    // Not configured: the missing setting named, nothing sent.
    EXPECT_EQ(texto(ManifestaDestinatario(database.get(), 1, {chave}, 0, {}, QStringLiteral("NFE"))),
              QStringLiteral("Atenção! Host não configurado!"));

    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = Local("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    using F = edoc::testing::FakeEDocService;
    ConfiguraServico(fake, "|");
    fake.servico().DefineDocumentoDestinado(chave, nfe);
    Local(QStringLiteral("INSERT INTO erp_fis.mde_consultaretorno (codigo_empresa, chave, situacao_nfe, tipo_consulta) VALUES "
                         "(1, '%1', 'AUTORIZADA', 'NFE')").arg(chave));

    struct Caso {
        int item;
        const char *justificativa;
        const char *codigo, *justificativaGuardada;
    } casos[] = {
        {0, "ignorada", "2", ""},                      // acknowledgement: no justification
        {3, "mercadoria não chegou", "4", "mercadoria não chegou"},  // not carried out: the typed one
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        const QString log = texto(ManifestaDestinatario(database.get(), 1, {chave, QStringLiteral("  ")}, c.item,
                                                        QString::fromUtf8(c.justificativa), QStringLiteral("NFE")));
        EXPECT_TRUE(log.contains(QStringLiteral("Chave: ") + chave + QStringLiteral("\nEnviando MDe a Sefaz...\nOperação executada "
                                                                                      "com sucesso!")))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QLatin1String(F::kSenha)));
        EXPECT_EQ(Local("SELECT evento || '|' || coalesce(justificativa, '') FROM erp_nfe.historico_manifesto "
                        "ORDER BY id_historico_manifesto DESC LIMIT 1").toString(),
                  QStringLiteral("%1|%2").arg(QLatin1String(c.codigo), QString::fromUtf8(c.justificativaGuardada)));
    }
    EXPECT_EQ(fake.servico().Manifestos(chave), QStringList({QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_TRUE(texto(ManifestaDestinatario(database.get(), 1, {chave}, 0, {}, QStringLiteral("NFE")))
                    .endsWith(QStringLiteral("Essa operação já foi executada!")));
    QStringList muitas;
    for (int i = 0; i < 51; ++i)
        muitas << chave;
    EXPECT_EQ(texto(ManifestaDestinatario(database.get(), 1, muitas, 0, {}, QStringLiteral("NFE"))),
              QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."));
    EXPECT_EQ(texto(BaixaXmlDestinados(database.get(), 1, {})), QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."));

    // The DANFE: a PDF from the service, in a file named by the key.
    const QString pdf = DanfeDaChave(database.get(), 1, chave);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_TRUE(pdf.endsWith(chave + QStringLiteral(".pdf")));
    // An answer pointing anywhere else is not followed; a key that is not 44 digits is not asked.
    erp::net::testing::FakeReply fora;
    fora.body = "http://example.com/danfe.pdf";
    fake.http().enqueue(fora);
    EXPECT_THROW(DanfeDaChave(database.get(), 1, chave), Exception);
    EXPECT_THROW(DanfeDaChave(database.get(), 1, QStringLiteral("../../etc/passwd")), Exception);
}

// The recipient's downloads take the key of an issuer with an alphanumeric CNPJ (XT9CDVWJ000172)
// as the import takes it: its XML asked by key, downloaded into the stored XML, its DANFE.
TEST_F(ImportacaoXml, TheRecipientsDownloadsTakeAKeyOfAnAlphanumericCnpj)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-cnpj-alfanumerico-cpf-01.xml"));
    Prepara(nfe);
    const QString chave = CabecalhoDoXml(LeXmlFornecedor(nfe)).chaveAcesso;
    ASSERT_EQ(chave.mid(6, 14), QStringLiteral("XT9CDVWJ000172"));
    ASSERT_EQ(ConfereChaveAcesso(LeXmlFornecedor(nfe)), QString());
    Local("TRUNCATE erp_fis.mde_consultaretorno, erp_fis.mde_xmlnfe, erp_nfe.parametros");
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = Local("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    ConfiguraServico(fake, "|");
    fake.servico().DefineDocumentoDestinado(chave, nfe);
    EXPECT_EQ(XmlNFeDaChave(1, chave).toUtf8(), QByteArray(nfe).replace("|", ""));
    Local(QStringLiteral("INSERT INTO erp_fis.mde_consultaretorno (codigo_empresa, chave, situacao_nfe, tipo_consulta) VALUES "
                         "(1, '%1', 'AUTORIZADA', 'NFE')").arg(chave));
    const QList<LinhaLog> log = BaixaXmlDestinados(database.get(), 1, {chave});
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().texto, QStringLiteral("XML exportado com sucesso!"));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_fis.mde_xmlnfe WHERE chave = '%1'").arg(chave)).toInt(), 1);
    EXPECT_TRUE(DanfeDaChave(database.get(), 1, chave).endsWith(chave + QStringLiteral(".pdf")));
    // A letter where the CNPJ's check digits stand is no key.
    QString errada = chave;
    errada[18] = u'A';
    EXPECT_THROW(XmlNFeDaChave(1, errada), EImportacaoXml);
}

TEST(ValidaCfopOperacao, TheOwnCfopMustGoTheDocumentsWay)
{
    const QString dentro = QStringLiteral("123 - O CFOP informado %1 está inválido para esta operação! Somente é permitido gravar "
                                          "CFOP de Entrada para utilização Dentro do Estado! Por favor, verifique!");
    const QString fora = QStringLiteral("123 - O CFOP informado %1 está inválido para esta operação! Somente é permitido gravar "
                                        "CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!");
    const QString exportacao = QStringLiteral("123 - O CFOP informado %1 está inválido para esta operação! Somente é permitido "
                                              "gravar CFOP de Entrada para utilização em Exportação! Por favor, verifique!");
    struct Caso {
        TipoXml tipo;
        const char *de, *para, *ufEmitente, *ufEmpresa;
        QString erro;  // empty: accepted
    } casos[] = {
        {TipoXml::NFe, "5101", "1101", "RS", "RS", {}},
        {TipoXml::NFe, "5101", "2101", "RS", "RS", dentro.arg(QStringLiteral("2101"))},
        {TipoXml::NFe, "6101", "2101", "SP", "RS", {}},
        {TipoXml::NFe, "6101", "1101", "SP", "RS", fora.arg(QStringLiteral("1101"))},
        {TipoXml::NFe, "7101", "1101", "EX", "RS", exportacao.arg(QStringLiteral("1101"))},
        {TipoXml::NFe, "1202", "2202", "SP", "RS", {}},  // another first digit is not tested
        {TipoXml::CTe, "6353", "1353", "RS", "RS", {}},  // a CT-e goes by the states
        {TipoXml::CTe, "5353", "1353", "SP", "RS", fora.arg(QStringLiteral("1353"))},
        {TipoXml::CTe, "6353", "2353", "SP", "rs", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.de) + " " + c.para);
        try {
            ValidaCfopOperacao(c.tipo, QStringLiteral("123"), QLatin1String(c.de), QLatin1String(c.para), QLatin1String(c.ufEmitente),
                               QLatin1String(c.ufEmpresa));
            EXPECT_TRUE(c.erro.isEmpty());
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
    EXPECT_NO_THROW(ValidaCfopOperacao(TipoXml::CTe, QStringLiteral("1"), QStringLiteral("5353"), QStringLiteral("1353"),
                                       QStringLiteral("SP"), QStringLiteral("RS"), true));
}

// At "Importar": an own CFOP of the wrong way, a situation the company does not have (never taken as
// credited) and a store that does not keep the material are refused with nothing written; the
// material rule fills the row from the material (name, unit, store, direct application).
TEST_F(ImportacaoXml, TheRowsRulesRefuseAWrongCfopAnUnknownSituationAndAStoreThatDoesNotKeepTheMaterial)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (5, 1, 'Central'), "
          "(6, 1, 'Outro')");
    Local("UPDATE erp_mat.material SET codigo_almoxarifado = 5, aplicacao_direta = 1 WHERE codigo_material = 1001");
    const QString antes = Escritos();
    const QString numero = Primeiro(xml, QStringLiteral("nNF"));
    struct Caso {
        const char *nome;
        std::function<void(LinhaImportacao &)> muda;
        QString erro;
    } casos[] = {
        {"an entry CFOP of the other way", [](LinhaImportacao &l) { l.cfopPara = l.cfopDe.startsWith(QLatin1Char('6')) ? "1102" : "2102"; },
         QStringLiteral(" está inválido para esta operação!")},
        {"an ICMS situation the company does not have", [](LinhaImportacao &l) { l.icmsPara = QStringLiteral("051"); },
         QStringLiteral(" - ICMS inválido.")},
        {"an IPI situation the company does not have", [](LinhaImportacao &l) { l.ipiPara = QStringLiteral("099"); },
         QStringLiteral(" - IPI inválido.")},
        {"a PIS/COFINS situation the company does not have", [](LinhaImportacao &l) { l.pisCofinsPara = QStringLiteral("98"); },
         QStringLiteral(" - PIS/Cofins inválido.")},
        {"a store that does not keep the material", [](LinhaImportacao &) {},
         QStringLiteral(" - ATENÇÃO: O almoxarifado 5 não está permitido para o material/produto 1001!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, QDate::currentDate());
        ASSERT_FALSE(imp.Linhas.isEmpty());
        LinhaImportacao &l = imp.Linhas[0];
        // The material rule: from material 1001, its own store of the company and its direct application.
        EXPECT_EQ(l.material, 1001);
        EXPECT_EQ(l.almoxarifado, 5);
        EXPECT_TRUE(l.aplicacaoDireta);
        for (LinhaImportacao &x : imp.Linhas)
            if (x.pisCofinsPara.isEmpty())
                x.pisCofinsPara = QStringLiteral("70");
        Distribui(imp);
        c.muda(l);
        try {
            imp.Importa(QDate::currentDate());
            ADD_FAILURE() << "importado";
        } catch (const EImportacaoXml &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao importar nota ") + numero + QStringLiteral(" - ")));
            EXPECT_TRUE(e.Message().contains(c.erro)) << e.Message().toStdString();
        }
        EXPECT_EQ(Escritos(), antes);
    }
    // With the store keeping the material the same rows are written, the item of direct application.
    Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (5, 1001, 0)");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 1);
    EXPECT_EQ(Local(QStringLiteral("SELECT codigo_almoxarifado || '|' || aplicacao_direta FROM erp_mat.item_entrada "
                                   "WHERE sequencial_nota_entrada = %1 AND codigo_material = 1001").arg(nota))
                  .toString(),
              QStringLiteral("5|1"));
    // A code without material is refused by the material rule.
    LinhaImportacao sem;
    sem.material = 99999;
    EXPECT_THROW(AplicaMaterial(database.get(), 1, sem), EImportacaoXml);
    EXPECT_EQ(sem.material, 0);
}

TEST(LinhaImportacao, TheConvertedQuantityHasThreeDecimalsAHalfToTheEvenThousandth)
{
    struct Caso {
        qint64 quantidade, fator, esperado;  // in 1/10000
    } casos[] = {
        {100000, 120000, 1200000},  // 10 boxes of 12
        {12345, 10000, 12340},      // 1.2345: a half goes to the even 1.234
        {12355, 10000, 12360},      // 1.2355 to 1.236
        {10000, 3333, 3330},        // 0.3333
        {25, 50000, 120},           // 0.0025 x 5 = 0.0125 to 0.012
    };
    for (const Caso &c : casos) {
        LinhaImportacao l;
        l.quantidade = Currency::fromRaw(c.quantidade);
        l.fator = Currency::fromRaw(c.fator);
        EXPECT_EQ(l.QuantidadeConvertida().raw(), c.esperado) << c.quantidade << " x " << c.fator;
    }
}


// A CT-e 1.04 as the published layout writes it (toma03 0: the sender pays; the CST00 group; two
// instalments under infCTeNorm/cobr), from the carrier 12345678000190 to the sender `pagador`.
QByteArray CTe104(const QString &pagador)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc versao=\"1.04\" xmlns=\"http://www.portalfiscal.inf.br/cte\">"
               "<CTe><infCte versao=\"1.04\" Id=\"CTe43110312345678000190570010000007891000007898\"><ide><cUF>43</cUF><cCT>00000789</cCT>"
               "<CFOP>6352</CFOP><natOp>Prestacao de servico de transporte</natOp><mod>57</mod><serie>1</serie>"
               "<nCT>789</nCT><dhEmi>2011-03-14T08:30:00</dhEmi><tpEmis>1</tpEmis><cDV>8</cDV><cMunIni>4314902</cMunIni><UFIni>RS</UFIni>"
               "<cMunFim>3550308</cMunFim><UFFim>SP</UFFim><toma03><toma>0</toma></toma03></ide>"
               "<emit><CNPJ>12345678000190</CNPJ><xNome>Transportes Pampa</xNome><enderEmit><UF>SP</UF></enderEmit></emit>"
               "<rem><CNPJ>%1</CNPJ><xNome>Frigorifico Sul</xNome>"
               "<infNFe><chave>43110382743287000880550010000012341000012345</chave></infNFe></rem>"
               "<dest><CNPJ>11222333000144</CNPJ><xNome>Atacado Paulista</xNome></dest>"
               "<vPrest><vTPrest>1530.45</vTPrest><vRec>1530.45</vRec><Comp><xNome>FRETE PESO</xNome><vComp>1400.00</vComp>"
               "</Comp><Comp><xNome>PEDAGIO</xNome><vComp>130.45</vComp></Comp></vPrest>"
               "<imp><ICMS><CST00><CST>00</CST><vBC>1530.45</vBC><pICMS>12.00</pICMS><vICMS>183.65</vICMS></CST00></ICMS></imp>"
               "<infCTeNorm><cobr><fat><nFat>789</nFat><vOrig>1530.45</vOrig><vLiq>1530.45</vLiq></fat>"
               "<dup><nDup>789-1</nDup><dVenc>2011-04-13</dVenc><vDup>765.23</vDup></dup>"
               "<dup><nDup>789-2</nDup><dVenc>2011-05-13</dVenc><vDup>765.22</vDup></dup></cobr></infCTeNorm>"
               "</infCte></CTe><protCTe versao=\"1.04\"/></cteProc>")
        .arg(pagador)
        .toUtf8();
}

// A CT-e's value components are a row each (FRETE PESO 1,400.00 and PEDAGIO 130.45 of the 1,530.45
// service), each mapped by the parameter learned under its own name. The document's one ICMS,
// 183.65 on 1,530.45, is shared by value: 183.65 x 1400 / 1530.45 = 167.996 -> 168.00, the toll the
// rest, 15.65 (12 % of 130.45 = 15.654); the bases are the rows' values. Components that do not add
// up to the service's value (PEDAGIO 100.00) cannot stand for it: one FRETE row of the whole.
TEST_F(ImportacaoXml, EachValueComponentOfACTeIsARowMappedByItsOwnParameter)
{
    const QByteArray xml = CTe104(QStringLiteral("82743287000880"));
    Prepara(xml);
    Local("DELETE FROM erp_mat.parametro_import_xml_cte");
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (2001, 'PEDAGIO', 'UN')");
    auto linhas = [](const TImportacaoXml &imp) {
        auto reais = [](Currency c) { return QString::asprintf("%lld.%02lld", c.cents() / 100, c.cents() % 100); };
        QStringList r;
        for (const LinhaImportacao &l : imp.Linhas)
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(l.descricao, reais(l.valor), reais(l.baseIcms), reais(l.valorIcms))
                     .arg(l.material);
        return r.join(QStringLiteral(", "));
    };
    {
        QByteArray diverge = xml;
        diverge.replace("<vComp>130.45</vComp>", "<vComp>100.00</vComp>");
        isdm.DefineDocumento(diverge);
        TImportacaoXml imp(database.get());
        imp.Carrega(diverge, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(linhas(imp), QStringLiteral("FRETE 1530.45 1530.45 183.65 0"));
    }
    {
        isdm.DefineDocumento(xml);
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(linhas(imp), QStringLiteral("FRETE PESO 1400.00 1400.00 168.00 0, PEDAGIO 130.45 130.45 15.65 0"));
        ASSERT_EQ(imp.Linhas.size(), 2);
        imp.Linhas[0].material = 2000;
        imp.Linhas[1].material = 2001;
        for (LinhaImportacao &l : imp.Linhas) {
            l.unidadeMaterial = QStringLiteral("UN");
            l.icmsPara = QStringLiteral("000");
            l.ipiPara = QStringLiteral("049");
            l.pisCofinsPara = QStringLiteral("70");
        }
        const qint64 nota = imp.Importa(QDate::currentDate());
        EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(codigo_material || ' ' || valor_mercadoria::numeric(15,2) || ' ' || "
                                       "base_calculo_icms::numeric(15,2) || ' ' || valor_icms_nfe::numeric(15,2), ', ' "
                                       "ORDER BY codigo_material) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                            .arg(nota))
                      .toString(),
                  QStringLiteral("2000 1400.00 1400.00 168.00, 2001 130.45 130.45 15.65"));
        EXPECT_EQ(Local("SELECT string_agg(material_descricao_de || ' ' || codigo_material, ', ' ORDER BY material_descricao_de) "
                        "FROM erp_mat.parametro_import_xml_cte WHERE sequencial_categoria_entrada = 2")
                      .toString(),
                  QStringLiteral("FRETE PESO 2000, PEDAGIO 2001"));
        // What was learned is proposed again, each component to its own material.
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(linhas(imp), QStringLiteral("FRETE PESO 1400.00 1400.00 168.00 2000, PEDAGIO 130.45 130.45 15.65 2001"));
    }
}

// A folder of mixed layouts imported unattended: each file probed and sent to its form, the good
// ones written and closed with their totals, every bad one reported with its reason and nothing of
// it written, progress told before each file; a second run finds the keys imported already.
TEST_F(ImportacaoXml, AFolderOfMixedLayoutsIsImportedUnattendedEachFileToItsForm)
{
    PRECISA_AMOSTRAS();
    const QString empresa = QStringLiteral("82743287000880");  // the NF-e 2.00's recipient
    Local(QStringLiteral("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', "
                         "'RS', '%1')").arg(empresa));
    // The issuers: the NF-e 2.00's, the NF-e 3.10's (its products never mapped), the two carriers.
    const char *emitentes[] = {"60891033000109", "00822602000124", "06145774000197", "12345678000190"};
    for (int i = 0; i < 4; ++i) {
        Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (%1, 'Emitente %1', "
                             "'%2', 'SP', 1)").arg(10 + i).arg(QLatin1String(emitentes[i])));
        Local(QStringLiteral("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
                             "VALUES (%1, 'Emitente %1', '%2', 'A', %1)").arg(10 + i).arg(QLatin1String(emitentes[i])));
    }
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (1001, 'Tampa', 'PC')");
    Local("INSERT INTO erp_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) "
          "VALUES (10, 1001, 'F211130101000')");
    Local("INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, codigo_natureza_operacao_de, "
          "codigo_natureza_operacao_para) VALUES (1, '5101', '1102'), (2, '5357', '2353'), (2, '6352', '2353')");
    Local("INSERT INTO erp_mat.depara_situacao_tributaria (sequencial_categoria_entrada, codigo_st_de, codigo_st_para) "
          "VALUES (1, '500', '000'), (1, '101', '090')");
    Local("INSERT INTO erp_mat.depara_situacao_tributaria_ipi (sequencial_categoria_entrada, codigo_situacao_ipi_de, "
          "codigo_situacao_ipi_para) VALUES (1, '050', '049'), (1, '053', '049')");
    Local("INSERT INTO erp_mat.depara_st_pis_cofins (sequencial_categoria_entrada, codigo_st_pis_cofins_de, "
          "codigo_st_pis_cofins_para) VALUES (1, '01', '70'), (1, '07', '70')");
    Local("INSERT INTO erp_mat.parametro_import_xml_cte (sequencial_categoria_entrada, material_descricao_de, codigo_material, "
          "cst_icms, aliquota_icms, cst_ipi, aliquota_ipi, cst_pis_cofins, aliquota_pis, aliquota_cofins) "
          "VALUES (2, 'FRETE', 2000, '090', 0, '049', 0, '70', 0, 0), (2, 'FRETE PESO', 2000, '090', 0, '049', 0, '70', 0, 0), "
          "(2, 'PEDAGIO', 2000, '090', 0, '049', 0, '70', 0, 0)");

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const auto grava = [&](const QString &nome, const QByteArray &xml) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        isdm.DefineDocumento(xml);  // the authority holds each document of the folder
    };
    const QByteArray nfe200 = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    grava(QStringLiteral("a-cte104.xml"), CTe104(empresa));
    grava(QStringLiteral("b-cte200.xml"),
          Arquivo(QStringLiteral("cte200-vrec-maior-que-vtprest-01.xml")).replace("37442605000142", empresa.toUtf8()));
    grava(QStringLiteral("c-NFE200.XML"), nfe200);
    grava(QStringLiteral("d-nfe310-sem-de-para.xml"),
          Arquivo(QStringLiteral("nfe310-csosn101-5itens-01.xml")).replace("99999999000191", empresa.toUtf8()));
    grava(QStringLiteral("e-quebrado.xml"), nfe200.left(nfe200.size() / 2));
    grava(QStringLiteral("f-nfe310-itens-sem-imposto.xml"),
          Arquivo(QStringLiteral("nfe310-csosn-50itens-totais-incoerentes-01.xml")));
    grava(QStringLiteral("g-nfe200-repetida.xml"), nfe200);
    grava(QStringLiteral("leia-me.txt"), "não é XML");

    // One file by hand: the mapping form shows it under the caption of its layout's form.
    {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
        f.Carrega(nfe200, 1);
        EXPECT_EQ(f.Caption(), QStringLiteral("Importação de XML"));
        f.Carrega(Arquivo(QStringLiteral("cte200-vrec-maior-que-vtprest-01.xml")).replace("37442605000142", empresa.toUtf8()), 1);
        EXPECT_EQ(f.Caption(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    }

    const QStringList arquivos = ArquivosXmlDaPasta(pasta.path());
    ASSERT_EQ(arquivos.size(), 7);
    QStringList progresso;
    const ParametrosImportacaoArquivos p{1, 1, 2, QDate::currentDate()};
    const qint64 arvores = ArvoresXmlLidas();
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, arquivos, [&](int feitos, int total, const QString &a) {
        progresso << QStringLiteral("%1/%2 %3").arg(feitos).arg(total).arg(QFileInfo(a).fileName());
        return true;
    });
    // Each of the seven files parsed once: the tree its layout probe read is the one imported.
    EXPECT_EQ(ArvoresXmlLidas() - arvores, 7);
    EXPECT_EQ(progresso, (QStringList{"0/7 a-cte104.xml", "1/7 b-cte200.xml", "2/7 c-NFE200.XML",
                                      "3/7 d-nfe310-sem-de-para.xml", "4/7 e-quebrado.xml",
                                      "5/7 f-nfe310-itens-sem-imposto.xml", "6/7 g-nfe200-repetida.xml", "7/7 "}));
    ASSERT_EQ(r.size(), 7);
    struct Esperado {
        const char *leiaute;
        FormaImportacaoXml forma;
        bool importa;
        const char *motivo;
    };
    const Esperado esperado[] = {
        // Imported, and said to be so although unsigned (1.04) or re-keyed (2.00): the company accepts it.
        {"CT-e 1.04", FormaImportacaoXml::LeiauteAntigo, true,
         "Assinatura digital do documento inválida (aceita pelo parâmetro da empresa): Documento sem assinatura digital."},
        {"CT-e 2.00", FormaImportacaoXml::Mapeamento, true,
         "Assinatura digital do documento inválida (aceita pelo parâmetro da empresa): O documento foi alterado depois de "
         "assinado (o resumo não confere)."},
        // Its protocol taken from the file: the company asks no key query, and the log says so.
        {"NF-e 2.00", FormaImportacaoXml::LeiauteAntigo, true,
         "Autorização do documento de chave de acesso 35131060891033000109550010000445251634720505 tomada do protocolo do "
         "arquivo (protocolo 135130636167763), não conferida com a SEFAZ: a empresa não consulta as chaves de acesso."},
        {"NF-e 3.10", FormaImportacaoXml::Mapeamento, false, "Erro ao importar nota 992346 - "},
        {"", FormaImportacaoXml::Atual, false, "XML mal formado"},
        {"NF-e 3.10", FormaImportacaoXml::Mapeamento, false, "infNFe/det[10]/imposto"},
        {"NF-e 2.00", FormaImportacaoXml::LeiauteAntigo, false, "já foi importado nesta empresa"},
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(r[i].arquivo.toStdString());
        EXPECT_EQ(r[i].leiaute, QLatin1String(esperado[i].leiaute));
        if (!r[i].leiaute.isEmpty()) {
            EXPECT_EQ(r[i].forma, esperado[i].forma);
        }
        EXPECT_EQ(r[i].nota > 0, esperado[i].importa) << r[i].erro.toStdString();
        EXPECT_EQ(r[i].fechada, esperado[i].importa) << r[i].erro.toStdString();
        if (esperado[i].importa)
            EXPECT_EQ(r[i].erro, QString::fromUtf8(esperado[i].motivo));
        else
            EXPECT_TRUE(r[i].erro.contains(QString::fromUtf8(esperado[i].motivo))) << r[i].erro.toStdString();
    }
    // Written: the three good files. 1,530.45 + 50,635.27 + 51.69 = 52,217.41, in titles of
    // 765.23 + 765.22, 50,635.27 and 51.69; one item each.
    EXPECT_EQ(Local("SELECT count(*) || '|' || sum(valor_total)::numeric(15,2) || '|' || string_agg(chave_acesso, ',' "
                    "ORDER BY chave_acesso) FROM erp_mat.nota_entrada").toString(),
              QStringLiteral("3|52217.41|35131060891033000109550010000445251634720505,"
                             "43110312345678000190570010000007891000007898,51121006145774000197570010000000131004100705"));
    EXPECT_EQ(Local("SELECT count(*) || '|' || sum(valor)::numeric(15,2) || '|' || string_agg(valor::numeric(15,2)::text, ',' "
                    "ORDER BY valor) FROM erp_fin.titulo_pagar").toString(),
              QStringLiteral("4|52217.41|51.69,765.22,765.23,50635.27"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toString(), QStringLiteral("3"));
    const QString resumo = ResumoImportacaoArquivos(r);
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("3 arquivos importados, 4 recusados.\n"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("e-quebrado.xml: XML mal formado"))) << resumo.toStdString();

    // Stopped at the second file: one file taken, already imported, nothing more written.
    const QList<ResultadoArquivoXml> again = ImportaArquivosXml(
        database.get(), p, arquivos, [](int feitos, int, const QString &a) { return feitos < 1 || a.isEmpty(); });
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].erro.contains(QStringLiteral("já foi importado"))) << again[0].erro.toStdString();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.nota_entrada").toString(), QStringLiteral("3"));
}

// From the list's tab: the dialog in folder mode imports a CT-e 1.04 and a CT-e 2.00 unattended, the
// progress bar full at the end, the imported files moved to the backup folder (a bad one left where
// it was), each reported; the folders are kept as the user's settings for the next time.
// The unattended import killed between its invoice's commit and its closing (a process of its
// own, killed there): the invoice stays written and open. The next run over the folder finds its
// own open import, closes it and says so, and moves the file; a run after that refuses the file as
// imported, and there is still one invoice of the key.
TEST_F(ImportacaoXml, AnImportKilledBeforeItsClosingIsClosedByTheNextRun)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));  // one duplicate of 51.69
    Prepara(xml);
    QTemporaryDir pasta, backup;
    const QString arquivo = pasta.filePath(QStringLiteral("nfe200-ipi-fci-01.xml"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    erp::test::TestDatabase &t = erp::test::TestDatabase::instance();
    QProcess processo;
    processo.start(QStringLiteral(IMPORTACAO_XML_PROCESSO),
                   {t.host(), QString::number(t.port()), t.superUser(), t.name(), arquivo, QStringLiteral("1")});
    QString linhas;
    for (int i = 0; i < 600 && !linhas.contains(QLatin1String("FECHAMENTO")) && !linhas.contains(QLatin1String("ERRO")); ++i) {
        processo.waitForReadyRead(100);
        linhas += QString::fromUtf8(processo.readAll());
    }
    ASSERT_TRUE(linhas.contains(QLatin1String("FECHAMENTO"))) << linhas.toStdString()
                                                              << processo.readAllStandardError().toStdString();
    processo.kill();
    processo.waitForFinished(5000);
    const QString chave = QStringLiteral("35131060891033000109550010000445251634720505");
    const QString estado = QStringLiteral("SELECT count(*) || '|' || string_agg(situacao, ',') || '|' || "
                                          "(SELECT count(*) FROM erp_fin.titulo_pagar) FROM erp_mat.nota_entrada "
                                          "WHERE chave_acesso = '%1'").arg(chave);
    EXPECT_EQ(Local(estado).toString(), QStringLiteral("1|A|1"));  // written with its payable, not closed
    const qint64 nota = Local(QStringLiteral("SELECT sequencial_nota_entrada FROM erp_mat.nota_entrada WHERE chave_acesso = '%1'")
                                  .arg(chave))
                            .toLongLong();

    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    p.pastaBackup = backup.path();
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nota, nota);
    EXPECT_TRUE(r[0].fechada);
    EXPECT_EQ(r[0].erro, QStringLiteral("Nota de Entrada %1 deste arquivo já estava gravada e aberta (importação interrompida "
                                        "antes do fechamento): fechada agora.").arg(nota));
    // The dialog's line says what this run did: it closed the invoice, it generated none.
    EXPECT_TRUE(r[0].retomada);
    EXPECT_EQ(LinhaResultadoArquivoXml(r[0]),
              QStringLiteral("nfe200-ipi-fci-01.xml (NF-e 2.00, Importação de XML): Nota de Entrada %1 deste arquivo já estava "
                             "gravada e aberta (importação interrompida antes do fechamento): fechada agora.")
                  .arg(nota));
    EXPECT_EQ(Local(estado).toString(), QStringLiteral("1|F|1"));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(QFileInfo::exists(backup.filePath(QStringLiteral("nfe200-ipi-fci-01.xml"))));

    ASSERT_TRUE(QFile::copy(backup.filePath(QStringLiteral("nfe200-ipi-fci-01.xml")), arquivo));
    const QList<ResultadoArquivoXml> outra = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    ASSERT_EQ(outra.size(), 1);
    EXPECT_EQ(outra[0].nota, 0);
    EXPECT_TRUE(outra[0].erro.contains(QStringLiteral("já foi importado"))) << outra[0].erro.toStdString();
    EXPECT_EQ(Local(estado).toString(), QStringLiteral("1|F|1"));
}

TEST_F(ImportacaoXml, TheDialogImportsAFolderWithProgressAndMovesTheImportedFiles)
{
    PRECISA_AMOSTRAS();
    QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
        .setValue(QStringLiteral("NFeDestinadas/Endereco"), isdmHttp.baseUrl() + QStringLiteral("/"));
    const QString empresa = QStringLiteral("82743287000880");
    Local(QStringLiteral("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', "
                         "'RS', '%1')").arg(empresa));
    const char *emitentes[] = {"06145774000197", "12345678000190"};
    for (int i = 0; i < 2; ++i) {
        Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (%1, 'Emitente %1', "
                             "'%2', 'SP', 1)").arg(10 + i).arg(QLatin1String(emitentes[i])));
        Local(QStringLiteral("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
                             "VALUES (%1, 'Emitente %1', '%2', 'A', %1)").arg(10 + i).arg(QLatin1String(emitentes[i])));
    }
    Local("INSERT INTO erp_mat.depara_natureza_operacao (sequencial_categoria_entrada, codigo_natureza_operacao_de, "
          "codigo_natureza_operacao_para) VALUES (2, '5357', '2353'), (2, '6352', '2353')");
    Local("INSERT INTO erp_mat.parametro_import_xml_cte (sequencial_categoria_entrada, material_descricao_de, codigo_material, "
          "cst_icms, aliquota_icms, cst_ipi, aliquota_ipi, cst_pis_cofins, aliquota_pis, aliquota_cofins) "
          "VALUES (2, 'FRETE', 2000, '090', 0, '049', 0, '70', 0, 0), (2, 'FRETE PESO', 2000, '090', 0, '049', 0, '70', 0, 0), "
          "(2, 'PEDAGIO', 2000, '090', 0, '049', 0, '70', 0, 0)");
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    QTemporaryDir pasta, backup;
    const auto grava = [&](const QString &nome, const QByteArray &xml) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        isdm.DefineDocumento(xml);  // the authority holds each document of the folder
    };
    grava(QStringLiteral("1.xml"), CTe104(empresa));
    grava(QStringLiteral("2.xml"),
          Arquivo(QStringLiteral("cte200-vrec-maior-que-vtprest-01.xml")).replace("37442605000142", empresa.toUtf8()));
    grava(QStringLiteral("3.xml"), "<CTe>");

    RegistraImportacaoXmlNotaEntrada();
    RegistraDadosXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    auto *botao = lista->findChild<TButton *>(QStringLiteral("btnImportarArquivosXml"));
    ASSERT_NE(botao, nullptr);
    QStringList relato;
    dialogs.expectModal<TF_Dados_XML_Novo>([&](TF_Dados_XML_Novo &f) {
        EXPECT_EQ(f.lblComando->Caption(), QStringLiteral("Chave de Acesso"));
        f.RGPTIPO->SetItemIndex(1);
        f.RGTipoImportacao->SetItemIndex(1);
        EXPECT_EQ(f.lblComando->Caption(), QStringLiteral("Caminho"));
        // Refused before anything is read: no path, or a file that is not there.
        const struct {
            int modo;
            QString caminho;
            const char *mensagem;
        } recusas[] = {
            {1, QString(), "É necessário informar o caminho! Por favor Verifique!"},
            {0, QString(), "É necessário informar um arquivo XML CTe válido! Por favor Verifique!"},
            {0, pasta.path() + QStringLiteral("/nao-existe.xml"), "Arquivo Inexistente !"},
        };
        for (const auto &r : recusas) {
            f.RGTipoImportacao->SetItemIndex(r.modo);
            f.edt_Caminho->SetText(r.caminho);
            dialogs.expectMessage(QString::fromUtf8(r.mensagem));
            EXPECT_TRUE(f.B_ImportaClick().isEmpty()) << r.mensagem;
        }
        f.RGTipoImportacao->SetItemIndex(1);
        f.edt_Caminho->SetText(pasta.path());
        f.edtCaminhoBackup->SetText(backup.path());
        f.edt_CategoriaCTe->SetText(QStringLiteral("2"));
        f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
        const QList<ResultadoArquivoXml> r = f.B_ImportaClick();
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(f.pbProgresso->Position(), 3);
        EXPECT_EQ(f.pbProgresso->Max(), 3);
        relato = f.redtResultado->toPlainText().split(u'\n');
        f.B_Sair->Click();
    });
    botao->Click();
    ASSERT_EQ(relato.size(), 4) << relato.join(u'\n').toStdString();
    EXPECT_TRUE(relato[0].startsWith(QStringLiteral("1.xml (CT-e 1.04, Importação de XML): Nota de Entrada ")))
        << relato[0].toStdString();
    EXPECT_TRUE(relato[1].startsWith(QStringLiteral("2.xml (CT-e 2.00, Importação de XML CTe 2.00 e NFe 3.10): Nota de Entrada ")))
        << relato[1].toStdString();
    EXPECT_TRUE(relato[2].startsWith(QStringLiteral("3.xml: XML mal formado"))) << relato[2].toStdString();
    EXPECT_EQ(relato[3], QStringLiteral("2 arquivos importados, 1 recusado."));
    EXPECT_EQ(QDir(backup.path()).entryList(QDir::Files), (QStringList{"1.xml", "2.xml"}));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"3.xml"});
    // 1,530.45 + 50,635.27.
    EXPECT_EQ(Local("SELECT count(*) || '|' || sum(valor_total)::numeric(15,2) FROM erp_mat.nota_entrada WHERE situacao = 'F'")
                  .toString(),
              QStringLiteral("2|52165.72"));
    // The settings: the next dialog opens on the same folders.
    TF_Dados_XML_Novo outro(nullptr, database.get(), 1);
    outro.RGPTIPO->SetItemIndex(1);
    EXPECT_EQ(outro.edt_Caminho->Text(), pasta.path());
    EXPECT_EQ(outro.edtCaminhoBackup->Text(), backup.path());
    lista->Free();
}

}  // namespace

// The documents an entry category asks for: each missing one (or an instalment due before the entry)
// refused with its message and nothing written; with all of them the invoice delivers the purchase
// order, pays the animal purchase order, settles the occurrence report and carries the contract.
TEST_F(ImportacaoXml, TheDocumentsTheCategoryAsksForAreDemandedAndLinked)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("TRUNCATE erp_mat.ordem_compra, erp_mat.ordem_compra_entregue, erp_mat.nota_entrada_ordem_compra_gado, "
          "erp_ven.boletim_ocorrencia_dev");
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, codigo_empresa, codigo_fornecedor) "
          "VALUES (15, 2023, 1, 10)");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, operacao) VALUES (81, 'D'), (82, 'R')");
    Local("UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_ordem_compra = 1, contrato_despesa = 1, "
          "exige_ordem_compra_animais = 1, solicitar_boletim_ocorrencia = 1 WHERE sequencial_categoria_entrada = 1");
    const QDate hoje = QDate::currentDate();
    const QString antes = Escritos();
    struct Caso {
        const char *nome;
        std::function<void(TImportacaoXml &)> falta;
        QString erro;
    } casos[] = {
        {"no purchase order", [](TImportacaoXml &i) { i.OrdensCompra.clear(); },
         QStringLiteral(" - Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório.")},
        {"no contract", [](TImportacaoXml &i) { i.Contrato = 0; },
         QStringLiteral(" - Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
                        "Obrigatório.")},
        {"an instalment due the day before the entry", [hoje](TImportacaoXml &i) { i.VencimentoParcela = hoje.addDays(-1); },
         QStringLiteral(" - Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
                        "parcela do título do contrato!")},
        {"no animal purchase order", [](TImportacaoXml &i) { i.OrdensCompraAnimais.clear(); },
         QStringLiteral(" - Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
                        "Informada é Obrigatório.")},
        {"no occurrence report", [](TImportacaoXml &i) { i.Boletins.clear(); },
         QStringLiteral(" - Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
                        "Obrigatório.")},
    };
    auto vincula = [&](TImportacaoXml &imp) {
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, hoje);
        for (LinhaImportacao &l : imp.Linhas)
            if (l.pisCofinsPara.isEmpty())
                l.pisCofinsPara = QStringLiteral("70");
        imp.OrdensCompra = {TextoOrdemCompra(2023, 15)};
        imp.OrdensCompraAnimais = {71};
        imp.Boletins = {81, 82};
        imp.Contrato = 5;
        imp.VencimentoParcela = hoje;  // due on the entry day: accepted
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TImportacaoXml imp(database.get());
        vincula(imp);
        c.falta(imp);
        try {
            imp.Importa(hoje);
            ADD_FAILURE() << "importado";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
        EXPECT_EQ(Escritos(), antes);
    }
    TImportacaoXml imp(database.get());
    vincula(imp);
    const qint64 nota = imp.Importa(hoje);
    EXPECT_EQ(Local(QStringLiteral("SELECT id_contrato || '|' || vencimento_parcela FROM erp_mat.nota_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("5|%1").arg(hoje.toString(Qt::ISODate)));
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(ano_ordem_compra || '/' || numero_ordem_compra, ',') FROM "
                                   "erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("2023/15"));
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(id_ordem_compra_gado::text, ',') FROM erp_mat.nota_entrada_ordem_compra_gado "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("71"));
    // The re-delivery report ('R') is not settled by an invoice; the return's own is, and marked as
    // come in since the company does not print the return invoice itself.
    EXPECT_EQ(Local("SELECT string_agg(id_boletim_ocorrencia_dev || ':' || coalesce(sequencial_nota_entrada::text, '-') || ':' || "
                    "nota_entrada, ',' ORDER BY id_boletim_ocorrencia_dev) FROM erp_ven.boletim_ocorrencia_dev")
                  .toString(),
              QStringLiteral("81:%1:1,82:-:0").arg(nota));
}

// A title of another supplier than the invoice's is written only when the user confirms it (an
// unattended import never does); the title then belongs to that supplier.
TEST_F(ImportacaoXml, ATitleOfAnotherSupplierIsWrittenOnlyWhenConfirmed)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (99, 'Factoring', '11222333000181', 'RS', 1)");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) "
          "VALUES (99, 'Factoring', '11222333000181', 'A', 99)");
    const QDate hoje = QDate::currentDate();
    const QString antes = Escritos();
    QStringList perguntas;
    auto prepara = [&](TImportacaoXml &imp, std::function<bool(const QString &)> resposta) {
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, hoje);
        for (LinhaImportacao &l : imp.Linhas)
            if (l.pisCofinsPara.isEmpty())
                l.pisCofinsPara = QStringLiteral("70");
        imp.Titulos = {TituloImportacao{QStringLiteral("1"), hoje.addDays(30), Currency::fromCents(10300), false, 0, 99}};
        imp.Confirma = resposta;
    };
    for (bool semPergunta : {true, false}) {
        SCOPED_TRACE(semPergunta ? "unattended" : "answered No");
        TImportacaoXml imp(database.get());
        prepara(imp, semPergunta ? std::function<bool(const QString &)>() : [&](const QString &p) { perguntas << p; return false; });
        try {
            imp.Importa(hoje);
            ADD_FAILURE() << "importado";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), QStringLiteral(" - Operação não realizada!"));
        }
        EXPECT_EQ(Escritos(), antes);
    }
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\r"
                                           "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?"));
    TImportacaoXml imp(database.get());
    prepara(imp, [](const QString &) { return true; });
    const qint64 nota = imp.Importa(hoje);
    EXPECT_EQ(Local(QStringLiteral("SELECT codigo_fornecedor || '|' || valor FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("99|103.00"));
}

// A CT-e comes in after the goods it carried: a supplier's NF-e it names must be an incoming invoice
// of the company, closed; the company's own NF-e (its sales, carried for it) are not looked for.
TEST_F(ImportacaoXml, ACTeNeedsTheSuppliersNFeItCarriedClosedFirst)
{
    PRECISA_AMOSTRAS();
    QByteArray xml = Arquivo(QStringLiteral("cte300-multimodal-4comp-01.xml"));
    // The first carried key a supplier's (the others, all 9s, carry the company's own CNPJ).
    const qsizetype p = xml.indexOf("<chave>" + QByteArray(44, '9') + "</chave>");
    ASSERT_GT(p, 0);
    const QString fornecedor = QStringLiteral("43180112345678000190550010000010011000000010");
    xml.replace(p + 7, 44, fornecedor.toLatin1());
    Prepara(xml);
    const QList<QString> chaves = LeXmlFornecedor(xml).cte.nfesReferenciadas;
    ASSERT_EQ(chaves.first(), fornecedor);
    ASSERT_EQ(chaves.last().mid(6, 14), QString(14, QLatin1Char('9')));
    ASSERT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.nota_entrada WHERE chave_acesso = '%1'").arg(fornecedor)).toInt(), 1);
    struct Caso {
        const char *nome, *sql;
        QString erro;
    } casos[] = {
        {"not come in", "UPDATE erp_mat.nota_entrada SET situacao = 'C'",
         QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada correspondente a Nota informada em \"Documentos "
                        "Referenciados\"!\rChave de acesso: ") + fornecedor + QStringLiteral("\rÉ necessário fazer a entrada dessa nota primeiro.")},
        {"open", "UPDATE erp_mat.nota_entrada SET situacao = 'A'",
         QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos Referenciados\" não está "
                        "\"FECHADA\"!\rChave de acesso: ") + fornecedor + QStringLiteral("\rÉ necessário fechar essa nota primeiro.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(c.sql);
        const QString antes = Escritos();
        TImportacaoXml imp(database.get());
        try {
            Importa(imp, xml, 2);
            ADD_FAILURE() << "importado";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
        EXPECT_EQ(Escritos(), antes);
    }
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'F'");
    TImportacaoXml imp(database.get());
    EXPECT_GT(Importa(imp, xml, 2), 0);
}

// The charges of a direct-application material: from a direct order's own cost allocations or from
// the purchase requests behind the items, in proportion, each part rounded to the cent; a freight
// category's freight on its account, or over the referenced invoice's items on their stock
// accounts; the sum per material checked; the account, cost object and value of a charge checked.
TEST_F(ImportacaoXml, TheChargesOfDirectApplicationMaterialsAreBuiltAndChecked)
{
    Local("TRUNCATE erp_mat.ordem_compra, erp_mat.item_compra, erp_mat.item_compra_custo, erp_mat.solicitacao_compra, "
          "erp_fis.conta_contabil, erp_fis.filial, erp_ger.objeto_custo, erp_mat.grupo_conta_contabil");
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, direta) VALUES (15, 2023, 1), (16, 2023, 0)");
    // Order 2023/15 (direct): one item of material 1001 allocating 300.00 to account 3110 and 100.00
    // to 3120 (cost object 44). Order 2023/16: two items of 1001 behind requests for 3110 (300.00)
    // and 3120 (100.00).
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material, valor_total) "
          "VALUES (1, 15, 2023, 1001, 400), (2, 16, 2023, 1001, 300), (3, 16, 2023, 1001, 100)");
    Local("INSERT INTO erp_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho, codigo_objeto_custo, valor) "
          "VALUES (1, 1, 3110, NULL, 300), (2, 1, 3120, 44, 100)");
    Local("INSERT INTO erp_mat.solicitacao_compra (id_solicitacao_compra, id_item_compra, codigo_material, tipo, codigo_empenho) "
          "VALUES (1, 2, 1001, 2, 3110), (2, 3, 1001, 2, 3120)");
    LinhaImportacao l;
    l.idItem = 3;
    l.material = 1001;
    l.almoxarifado = 5;
    l.aplicacaoDireta = true;
    l.valor = Currency::fromCents(100000);
    l.desconto = Currency::fromCents(1000);
    auto texto = [](const QList<DistribuicaoImportacao> &ds) {
        QStringList r;
        for (const DistribuicaoImportacao &d : ds)
            r << QStringLiteral("%1/%2/%3/%4:%5").arg(d.idItem).arg(d.conta).arg(d.objetoCusto).arg(d.almoxarifado)
                     .arg(d.valor.cents() / 100.0, 0, 'f', 2);
        return r.join(QLatin1Char(' '));
    };
    const QStringList direta{TextoOrdemCompra(2023, 15)};
    EXPECT_TRUE(OrdemCompraDireta(database.get(), direta));
    EXPECT_FALSE(OrdemCompraDireta(database.get(), {TextoOrdemCompra(2023, 16)}));
    // 0.75 and 0.25 of 1000.00 less 0.75 and 0.25 of the 10.00 discount.
    EXPECT_EQ(texto(DistribuicaoOrdensCompra(database.get(), direta, true, l)), QStringLiteral("3/3110/0/5:742.50 3/3120/44/5:247.50"));
    l.desconto = Currency();
    EXPECT_EQ(texto(DistribuicaoOrdensCompra(database.get(), {TextoOrdemCompra(2023, 16)}, false, l)),
              QStringLiteral("3/3110/0/5:750.00 3/3120/0/5:250.00"));
    // A third of 100.00 each: each part rounds to 33.33, the last charge takes the cent left.
    LinhaImportacao terco;
    terco.valor = terco.valorLiquido = Currency::fromCents(10000);
    EXPECT_EQ(ValorRateado(terco, Currency::fromCents(100), Currency::fromCents(300)), Currency::fromCents(3333));
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, direta) VALUES (18, 2023, 1)");
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material, valor_total) "
          "VALUES (8, 18, 2023, 1001, 300)");
    Local("INSERT INTO erp_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho, valor) "
          "VALUES (8, 8, 3110, 100), (9, 8, 3120, 100), (10, 8, 3130, 100)");
    terco.material = 1001;
    EXPECT_EQ(texto(DistribuicaoOrdensCompra(database.get(), {TextoOrdemCompra(2023, 18)}, true, terco)),
              QStringLiteral("0/3110/0/0:33.33 0/3120/0/0:33.33 0/3130/0/0:33.34"));
    // Freight, IPI and ICMS-ST are charged in the same shares: 0.75 and 0.25 of 1,000.00 + 40.00 + 60.00 + 8.00.
    LinhaImportacao custo = l;
    custo.valorLiquido = custo.valor;
    custo.frete = Currency::fromCents(4000);
    custo.valorIpi = Currency::fromCents(6000);
    custo.valorIcmsSt = Currency::fromCents(800);
    EXPECT_EQ(CustoDistribuivel(custo), Currency::fromCents(110800));
    EXPECT_EQ(texto(DistribuicaoOrdensCompra(database.get(), direta, true, custo)), QStringLiteral("3/3110/0/5:831.00 3/3120/44/5:277.00"));
    // 0.125 of 0.20 is 0.025: half a cent, to the even cent 0.02; of 0.28, 0.035 → 0.04.
    LinhaImportacao meio;
    meio.valor = Currency::fromCents(20);
    EXPECT_EQ(ValorRateado(meio, Currency::fromCents(125), Currency::fromCents(1000)), Currency::fromCents(2));
    meio.valor = Currency::fromCents(28);
    EXPECT_EQ(ValorRateado(meio, Currency::fromCents(125), Currency::fromCents(1000)), Currency::fromCents(4));

    // Freight: rows of 60.00 and 40.05 net give one charge of 100.05 on the category's account and
    // cost object, on the first row.
    CategoriaImportacao frete;
    frete.frete = true;
    frete.empenhoFrete = 3500;
    frete.objetoCustoFrete = 44;
    LinhaImportacao f1, f2;
    f1.idItem = 1;
    f1.material = 2000;
    f1.valorLiquido = Currency::fromCents(6000);
    f2.idItem = 2;
    f2.material = 2000;
    f2.valorLiquido = Currency::fromCents(4005);
    EXPECT_EQ(texto(DistribuicaoFrete(database.get(), 1, frete, {f1, f2}, 0)), QStringLiteral("1/3500/44/0:100.05"));
    EXPECT_TRUE(DistribuicaoFrete(database.get(), 1, CategoriaImportacao{}, {f1, f2}, 0).isEmpty());
    // Over the referenced invoice: items of 700.00 and 300.00 of 1,000.00 share a freight of 150.00
    // as 105.00 and 45.00, on the stock accounts of their groups.
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo) VALUES "
          "(3001, 'Boi', 1, 1), (3002, 'Sal', 1, 2)");
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES (71, 1171, 1), (72, 1172, 1)");
    Local("INSERT INTO erp_mat.grupo_conta_contabil (codigo_empresa, codigo_familia, codigo_grupo, conta_estoque) VALUES "
          "(1, 1, 1, 71), (1, 1, 2, 72)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, valor_total, situacao) VALUES (700, 1, 1000, 'F')");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, valor_total) VALUES "
          "(7001, 700, 3001, 700), (7002, 700, 3002, 300)");
    frete.contaDocReferenciado = true;
    f1.valorLiquido = Currency::fromCents(15000);
    EXPECT_EQ(texto(DistribuicaoFrete(database.get(), 1, frete, {f1}, 700)), QStringLiteral("1/1171/44/0:105.00 1/1172/44/0:45.00"));
    EXPECT_TRUE(DistribuicaoFrete(database.get(), 1, frete, {f1}, 0).isEmpty());

    // The sum per material: 100.00 net + 5.00 ICMS-ST against charges of 105.00 passes, 104.99 not;
    // 2.00 of IPI more asks for 107.00.
    LinhaImportacao d;
    d.material = 1001;
    d.aplicacaoDireta = true;
    d.valor = d.valorLiquido = Currency::fromCents(10000);
    d.valorIcmsSt = Currency::fromCents(500);
    VerificaDistribuicaoDireta({d}, {DistribuicaoImportacao{0, 1001, 0, 3110, 0, Currency::fromCents(10500)}});
    try {
        VerificaDistribuicaoDireta({d}, {DistribuicaoImportacao{0, 1001, 0, 3110, 0, Currency::fromCents(6000)},
                                         DistribuicaoImportacao{0, 1001, 0, 3120, 0, Currency::fromCents(4499)}});
        ADD_FAILURE() << "aceito";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral(" - Valor da Distribuição Financeira 104,99 não confere com os itens da nota. Item:1001 = 105"));
    }
    d.valorIpi = Currency::fromCents(200);
    try {
        VerificaDistribuicaoDireta({d}, {DistribuicaoImportacao{0, 1001, 0, 3110, 0, Currency::fromCents(10500)}});
        ADD_FAILURE() << "aceito";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral(" - Valor da Distribuição Financeira 105 não confere com os itens da nota. Item:1001 = 107"));
    }
    // A material of stock application needs no charge.
    d.aplicacaoDireta = false;
    VerificaDistribuicaoDireta({d}, {});

    // The account of the company or of the company it is a branch of; the cost object; the value.
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao) VALUES "
          "(1, 3110, 1, 'Material de consumo'), (2, 3120, 9, 'Manutenção')");
    Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (44, 'Abate', 1)");
    EXPECT_EQ(DescricaoContaContabil(database.get(), 1, 3110), QStringLiteral("Material de consumo"));
    EXPECT_EQ(DescricaoObjetoCusto(database.get(), 44), QStringLiteral("Abate"));
    struct Recusa {
        const char *nome;
        std::function<void()> faz;
        QString erro;
    } recusas[] = {
        {"an account of another company", [&] { DescricaoContaContabil(database.get(), 1, 3120); }, QStringLiteral("Conta Contábil não existe!")},
        {"a cost object that does not exist", [&] { DescricaoObjetoCusto(database.get(), 45); }, QStringLiteral("Objeto de Custo não existe!")},
        {"an account without a value", [] { ValidaValorDistribuicao(DistribuicaoImportacao{0, 1001, 0, 3110, 0, Currency()}); },
         QStringLiteral("É necessário informar o Valor! ")},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            r.faz();
            ADD_FAILURE() << "aceito";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), r.erro);
        }
    }
    Local("INSERT INTO erp_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (9, 1)");
    EXPECT_EQ(DescricaoContaContabil(database.get(), 1, 3120), QStringLiteral("Manutenção"));
    ValidaValorDistribuicao(DistribuicaoImportacao{0, 1001, 0, 0, 0, Currency()});  // no account: a value of 0 may stay
}

// The field rules of the mapping grid that read the company's tables: the CFOP among the entry
// natures the row may take, the unit, the conversion unit of the material, the ICMS reduction, the
// storage remittance of the supplier; an import of a category of returned remittances writes the
// remittance on the item and refuses a row without it.
TEST_F(ImportacaoXml, TheGridsFieldRulesReadTheCompanysTables)
{
    Local("TRUNCATE erp_mat.natureza_operacao, erp_mat.categoria_excecao_uf_cfop");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(1101, 'DE', 'Compra', 'E'), (2101, 'FE', 'Compra', 'E'), (1353, 'DE', 'Frete', 'E'), (2353, 'FE', 'Frete', 'E'), "
          "(5101, 'DE', 'Venda', 'S')");
    const QString dentro = QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                                          "utilização Dentro do Estado! Por favor, verifique!");
    struct Cfop {
        TipoXml tipo;
        const char *de, *para, *ufEmitente;
        bool excecao;
        QString erro;  // empty: accepted
    } cfops[] = {
        {TipoXml::NFe, "5102", "1101", "RS", false, {}},
        {TipoXml::NFe, "5102", "2101", "RS", false, QStringLiteral("7 - O CFOP informado 2101") + dentro},
        {TipoXml::NFe, "5102", "1999", "RS", false, QStringLiteral("CFOP Inválido, ou não cadastrado!")},
        {TipoXml::NFe, "5102", "5101", "RS", false, QStringLiteral("7 - O CFOP informado 5101") + dentro},
        // A supplier's CFOP of another first digit: only the states decide ('DE' within, 'FE' across).
        {TipoXml::NFe, "1102", "1101", "RS", false, {}},
        {TipoXml::NFe, "1102", "1101", "SP", false, QStringLiteral("CFOP Inválido, ou não cadastrado!")},
        {TipoXml::NFe, "1102", "2101", "SP", false, {}},
        {TipoXml::CTe, "6353", "2353", "SP", false, {}},
        {TipoXml::CTe, "6353", "1353", "SP", false,
         QStringLiteral("7 - O CFOP informado 1353 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada "
                        "para utilização Fora do Estado! Por favor, verifique!")},
        {TipoXml::CTe, "6353", "1353", "SP", true, {}},  // the category may carry between states
    };
    for (const Cfop &c : cfops) {
        SCOPED_TRACE(std::string(c.de) + " " + c.para + " " + c.ufEmitente);
        try {
            ValidaCfopCadastrado(database.get(), c.tipo, QStringLiteral("7"), QString::fromLatin1(c.de), QString::fromLatin1(c.para),
                                 QString::fromLatin1(c.ufEmitente), QStringLiteral("RS"), c.excecao);
            EXPECT_TRUE(c.erro.isEmpty()) << "aceito";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
    Local("INSERT INTO erp_mat.categoria_excecao_uf_cfop (uf, sequencial_categoria_entrada) VALUES ('RS', 2)");
    EXPECT_TRUE(ExcecaoUfCategoria(database.get(), QStringLiteral("rs"), 2));
    EXPECT_FALSE(ExcecaoUfCategoria(database.get(), QStringLiteral("RS"), 1));

    // Units.
    Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida) VALUES ('KG'), ('CX') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (1001, 'Sal', 'KG')");
    Local("INSERT INTO erp_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator) VALUES (1001, 'CX', 25)");
    ValidaUnidadeMedida(database.get(), QStringLiteral("kg"));
    ValidaUnidadeMaterial(database.get(), 1001, QStringLiteral("cx"));
    // The reduction: only with ICMS 020 or 070.
    ValidaReducaoIcms(QStringLiteral("20"), Currency::fromCents(3333));
    ValidaReducaoIcms(QStringLiteral("070"), Currency::fromCents(1000));
    ValidaReducaoIcms(QStringLiteral("000"), Currency());
    struct Recusa {
        const char *nome;
        std::function<void()> faz;
        QString erro;
    } recusas[] = {
        {"a unit that does not exist", [&] { ValidaUnidadeMedida(database.get(), QStringLiteral("SC")); },
         QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!")},
        {"a unit the material does not convert", [&] { ValidaUnidadeMaterial(database.get(), 1001, QStringLiteral("KG")); },
         QStringLiteral("Unidade de Medida não cadastrada para este material!")},
        {"a reduction with ICMS 000", [] { ValidaReducaoIcms(QStringLiteral("000"), Currency::fromCents(1000)); },
         QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!")},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            r.faz();
            ADD_FAILURE() << "aceito";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), r.erro);
        }
    }
}

// The storage remittance a returning row names: the company's issued invoice of a storage order
// category, to the supplier's own entity, with an item of the row's material; the import of a
// category of returned remittances refuses a row without it and writes it on the item.
TEST_F(ImportacaoXml, AReturnedStorageRemittanceIsFoundAndWrittenOnTheItem)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("TRUNCATE erp_mat.nota_saida, erp_ven.categoria_pedido, erp_fin.cliente, erp_ven.item_saida_produto, erp_ven.produto CASCADE");
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, remessa_armazenagem) VALUES "
          "(1, 'Remessa para armazém', 1), (2, 'Venda', 0)");
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade) VALUES (30, 'Fornecedor', 10), (31, 'Outro', 11)");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, codigo_material) VALUES (1, 'P1', 1001), (2, 'P2', 1002)");
    // 501 the remittance; 502 cancelled, 503 a sale, 504 to another client, 505 of another product.
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, sequencial_categoria_pedido, codigo_cliente, "
          "data_saida) VALUES (9501, 501, 'I', 1, 30, '2024-03-01'), (9502, 502, 'C', 1, 30, '2024-03-01'), "
          "(9503, 503, 'I', 2, 30, '2024-03-01'), (9504, 504, 'I', 1, 31, '2024-03-01'), (9505, 505, 'I', 1, 30, '2024-03-01')");
    Local("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto) VALUES "
          "(1, 9501, 1), (2, 9502, 1), (3, 9503, 1), (4, 9504, 1), (5, 9505, 2)");
    EXPECT_EQ(NotaRemessaDoFornecedor(database.get(), 10, 1001, QStringLiteral("501")), 9501);
    for (const char *numero : {"502", "503", "504", "505", "x"}) {
        SCOPED_TRACE(numero);
        try {
            NotaRemessaDoFornecedor(database.get(), 10, 1001, QString::fromLatin1(numero));
            ADD_FAILURE() << "encontrada";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Nota Remessa inválido ou não localizada."));
        }
    }
    // The form's lookup lists the same one.
    ContextoPesquisa c;
    c.fornecedor = 10;
    c.material = 1001;
    const PesquisaImportacao p = PesquisaCodigo(10, c);
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(database->DatabaseName());
    q->SQL.SetText(p.sql);
    for (const auto &[nome, valor] : p.parametros)
        q->ParamByName(nome)->SetAsVariant(valor);
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields[0]->AsString(), QStringLiteral("501"));

    Local("UPDATE erp_mat.categoria_nota_entrada SET realizar_apontamento_ret_rem = 1 WHERE sequencial_categoria_entrada = 1");
    const QString antes = Escritos();
    TImportacaoXml sem(database.get());
    try {
        Importa(sem, xml, 1);
        ADD_FAILURE() << "importado";
    } catch (const EImportacaoXml &e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" - Existe campo Nota Remessa que deve ser informado."))) << e.Message().toStdString();
    }
    EXPECT_EQ(Escritos(), antes);
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(1, QDate::currentDate());
    for (LinhaImportacao &l : imp.Linhas) {
        if (l.pisCofinsPara.isEmpty())
            l.pisCofinsPara = QStringLiteral("70");
        l.notaRemessa = QStringLiteral("501");
        l.sequencialNotaSaida = NotaRemessaDoFornecedor(database.get(), 10, l.material, l.notaRemessa);
    }
    const qint64 nota = imp.Importa(QDate::currentDate());
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(sequencial_nota_saida::text, ',') FROM erp_mat.item_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("9501"));
}

// The lookups of the import form: the linked orders' materials first, then every active material;
// without orders the materials with their import code, searched by description; the entry CFOPs
// of the row's way; the cost objects of the user, only the account's own when it has several.
TEST_F(ImportacaoXml, TheImportFormsLookupsListWhatTheRowMayTake)
{
    auto lista = [&](int tipo, const ContextoPesquisa &c) {
        const PesquisaImportacao p = PesquisaCodigo(tipo, c);
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName(database->DatabaseName());
        q->SQL.SetText(p.sql);
        for (const auto &[nome, valor] : p.parametros)
            q->ParamByName(nome)->SetAsVariant(valor);
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next()) {
            QStringList linha;
            for (int i = 0; i < q->FieldCount(); ++i)
                linha << q->Fields[i]->AsString();
            r << linha.join(QLatin1Char('|'));
        }
        return std::make_pair(r.join(QLatin1Char(' ')), p.colunaBusca);
    };
    Local("TRUNCATE erp_mat.item_compra, erp_mat.natureza_operacao, erp_ger.objeto_custo, erp_ger.objeto_custo_funcionario, "
          "erp_fis.conta_contabil, erp_fis.conta_contabil_objeto_custo");
    Local("INSERT INTO erp_mat.material (codigo_material, descricao, situacao, codigo_produto_importacao) VALUES "
          "(1, 'Sal', 'D', 'S-1'), (2, 'Cal', 'D', NULL), (3, 'Velho', 'B', NULL)");
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material) VALUES "
          "(1, 16, 2023, 1), (2, 15, 2023, 2), (3, 15, 2023, 1), (4, 17, 2023, 2)");
    ContextoPesquisa c;
    EXPECT_EQ(lista(0, c), std::make_pair(QStringLiteral("1|S-1|Sal 2||Cal 2000||FRETE"), 3));
    c.ordens = {TextoOrdemCompra(2023, 15), TextoOrdemCompra(2023, 16)};
    EXPECT_EQ(lista(0, c), std::make_pair(QStringLiteral("1|2023/15|Sal 2|2023/15|Cal 1|2023/16|Sal 1||Sal 2||Cal 2000||FRETE"), 2));

    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(1101, 'DE', 'Compra', 'E'), (2101, 'FE', 'Compra', 'E'), (5101, 'DE', 'Venda', 'S')");
    c = {};
    c.cfopDe = QStringLiteral("1102");
    c.ufEmitente = c.ufEmpresa = QStringLiteral("RS");
    EXPECT_EQ(lista(1, c).first, QStringLiteral("1101|Compra"));
    c.ufEmitente = QStringLiteral("SP");
    EXPECT_EQ(lista(1, c).first, QStringLiteral("2101|Compra"));
    c.excecaoUf = true;
    EXPECT_EQ(lista(1, c).first, QStringLiteral("1101|Compra 2101|Compra"));
    c.excecaoUf = false;
    c.cfopDe = QStringLiteral("5102");
    EXPECT_EQ(lista(1, c).first, QStringLiteral("1101|Compra"));

    // Cost objects 44, 45 and the inactive 47 of the user, 46 of nobody; account 3110 linked to 44 only
    // (one: every object of the user), 3120 to 45 and 46 (several: only those, of the user).
    Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (44, 'Abate', 1), (45, 'Desossa', 1), "
          "(46, 'Graxaria', 1), (47, 'Antigo', 0)");
    Local("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901");
    Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, username) VALUES (9901, 'COMPRADOR')");
    Local("INSERT INTO erp_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (44, 9901), (45, 9901), (47, 9901)");
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES (1, 3110, 1), (2, 3120, 1)");
    Local("INSERT INTO erp_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo) VALUES (1, 44), (2, 45), (2, 46)");
    c = {};
    c.empresa = 1;
    c.usuario = QStringLiteral("comprador");
    c.conta = 3110;
    EXPECT_EQ(lista(9, c).first, QStringLiteral("44|Abate 45|Desossa"));
    c.conta = 3120;
    EXPECT_EQ(lista(9, c).first, QStringLiteral("45|Desossa"));
}

// The import form's lookup of livestock purchase orders: the document has no invoice yet, so every
// order with a value is offered (one already paid by an invoice too), of any farmer, the newest
// first, its value grouped with two decimals (the test cluster's C locale: "," groups, "." the
// decimals), searched by the farmer's name.
TEST_F(ImportacaoXml, TheAnimalOrdersLookupOffersEveryOrderWithAValue)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("TRUNCATE erp_pec.ordem_compra_gado, erp_pec.propriedade_rural, erp_mat.nota_entrada_ordem_compra_gado");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome) VALUES (41, 'João Pecuarista'), (42, 'Ana Criadora')");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao) VALUES "
          "(61, 41, 'Fazenda Boa Vista'), (62, 42, 'Estância Santa Rita')");
    // 503 has no value; 504 is already paid by invoice 901.
    Local("INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade, id_entidade_proprietario, valor_total, "
          "data_emissao) VALUES (501, 61, 41, 1234567.8, '2026-11-20'), (502, 62, 42, 2000, '2026-11-25'), "
          "(503, 61, 41, 0, '2026-11-27'), (504, 62, 42, 800.05, '2026-11-22')");
    Local("INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado, sequencial_nota_entrada, "
          "id_ordem_compra_gado) VALUES (90001, 901, 504)");
    ContextoVinculo c;
    c.empresa = 1;
    c.cnpjEmitente = QStringLiteral("12345678000195");
    const PesquisaImportacao p = PesquisaVinculo(Vinculo::OrdemAnimais, c);
    TQuery q;
    q.SetDatabaseName(database->DatabaseName());
    q.SQL.SetText(p.sql);
    for (const auto &[nome, valor] : p.parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i)
            l << q.Fields[i]->AsString();
        linhas << l.join(QLatin1Char('|'));
    }
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("502|2,000.00|42|Ana Criadora|Estância Santa Rita "
                                                            "504|800.05|42|Ana Criadora|Estância Santa Rita "
                                                            "501|1,234,567.80|41|João Pecuarista|Fazenda Boa Vista"));
    ASSERT_TRUE(p.colunaBusca >= 1 && p.colunaBusca <= q.FieldCount());
    EXPECT_EQ(q.Fields[p.colunaBusca - 1]->FieldName(), QStringLiteral("PECUARISTA")) << "searched by the farmer";

    // A chosen order goes to the form's grid with its farmer, its property and its value in the
    // grid's mask " ,0.00" (its leading space a literal).
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(xml, 1);
    TPainelVinculosImportacao &v = *f.Vinculos;
    v.AdicionaOrdemAnimais(501);
    ASSERT_EQ(v.GradeOcAnimais->rowCount(), 1);
    QStringList celulas;
    for (int col = 0; col < v.GradeOcAnimais->columnCount(); ++col)
        celulas << v.GradeOcAnimais->horizontalHeaderItem(col)->text() + "=" + v.GradeOcAnimais->item(0, col)->text();
    EXPECT_EQ(celulas.join(QLatin1Char('|')),
              QString::fromUtf8("Número=501|Pecuarista=João Pecuarista|Propriedade=Fazenda Boa Vista|Valor= 1.234.567,80"));
}

// On the import form: the category's boxes shown, a purchase order of the issuer chosen in its
// lookup, the direct-application row's charges taken from that order into "Distribuição
// Financeira", and the import writing the delivery and the charges.
TEST_F(ImportacaoXml, TheImportFormLinksTheOrderAndChargesTheDirectApplicationRow)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("TRUNCATE erp_mat.ordem_compra, erp_mat.ordem_compra_entregue, erp_mat.item_compra, erp_mat.item_compra_custo, "
          "erp_fis.conta_contabil, erp_ger.objeto_custo, erp_mat.objeto_custo_item_entrada");
    Local("UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_ordem_compra = 1 WHERE sequencial_categoria_entrada = 1");
    Local("UPDATE erp_mat.material SET aplicacao_direta = 1 WHERE codigo_material = 1001");
    // 2023/15 of the issuer, sent and approved, an item still to come: 300.00 to 3110, 100.00 to 3120
    // (cost object 44). 2023/16 all received, 2023/17 of another supplier: not offered.
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, uf, ativa) VALUES (12, 'Outro', '11222333000181', 'SP', 1)");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, situacao, id_entidade) VALUES (12, 'Outro', "
          "'11222333000181', 'A', 12)");
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, codigo_empresa, codigo_fornecedor, enviada, aprovado, "
          "direta, numero_ordem) VALUES (15, 2023, 1, 10, 1, 'S', 1, 'OC-15'), (16, 2023, 1, 10, 1, 'S', 1, 'OC-16'), "
          "(17, 2023, 1, 12, 1, 'S', 1, 'OC-17')");
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material, quantidade, "
          "quantidade_recebida, valor_unitario, valor_total) VALUES (1, 15, 2023, 1001, 1, 0, 400, 400), (2, 16, 2023, 1001, 1, 1, 10, 10), "
          "(3, 17, 2023, 1001, 1, 0, 10, 10)");
    Local("INSERT INTO erp_mat.item_compra_custo (id_item_compra_custo, id_item_compra, codigo_empenho, codigo_objeto_custo, valor) "
          "VALUES (1, 1, 3110, NULL, 300), (2, 1, 3120, 44, 100)");
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, descricao) VALUES "
          "(1, 3110, 1, 'Consumo'), (2, 3120, 1, 'Manutenção')");
    Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (44, 'Abate', 1)");

    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(xml, 1);
    DataDeHojeECategoria(f, "1");
    TPainelVinculosImportacao &v = *f.Vinculos;
    EXPECT_FALSE(v.gbOrdemCompra->isHidden());
    EXPECT_TRUE(v.gbBO->isHidden());
    EXPECT_TRUE(v.gbContrato->isHidden());
    EXPECT_TRUE(v.gbOcAnimais->isHidden());
    EXPECT_TRUE(f.Grade->isColumnHidden(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cNotaRemessa));
    // The lookup offers only 2023/15.
    dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &l) {
        EXPECT_EQ(l.Query->RecordCount(), 1);
        EXPECT_EQ(l.Query->Fields[0]->AsString(), QStringLiteral("2023/15"));
        erp::test::click(QStringLiteral("B_OK"), &l);
    });
    v.b_add_ordem->Click();
    ASSERT_EQ(v.GradeOrdemCompra->rowCount(), 1);
    EXPECT_EQ(v.GradeOrdemCompra->item(0, 1)->text(), QStringLiteral("OC-15"));
    // The row of 100.00 with 3.00 of IPI: 0.75 and 0.25 of 103.00.
    f.Grade->setCurrentCell(0, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cMaterial);
    EXPECT_FALSE(v.GBDistribuicao->isHidden());
    ASSERT_EQ(v.GradeDistribuicao->rowCount(), 2);
    EXPECT_EQ(v.GradeDistribuicao->item(0, 1)->text(), QStringLiteral("Consumo"));
    EXPECT_EQ(v.GradeDistribuicao->item(0, 4)->text(), QStringLiteral("77.25"));
    EXPECT_EQ(v.GradeDistribuicao->item(1, 3)->text(), QStringLiteral("Abate"));
    EXPECT_EQ(v.GradeDistribuicao->item(1, 4)->text(), QStringLiteral("25.75"));
    // An account that does not exist is refused as typed.
    dialogs.expectMessage(QStringLiteral("Conta Contábil não existe!"));
    v.GradeDistribuicao->item(1, 0)->setText(QStringLiteral("9999"));
    EXPECT_EQ(v.GradeDistribuicao->item(1, 0)->text(), QString());
    v.GradeDistribuicao->item(1, 0)->setText(QStringLiteral("3120"));
    EXPECT_EQ(v.GradeDistribuicao->item(1, 1)->text(), QStringLiteral("Manutenção"));
    PisCofinsParaVazios(f);
    const qint64 nota = GravaComSucesso(f);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(codigo_empenho || '/' || coalesce(codigo_objeto_custo::text, '-') || ':' || valor, ' ' "
                                   "ORDER BY codigo_empenho) FROM erp_mat.objeto_custo_item_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("3110/-:77.25 3120/44:25.75"));
    EXPECT_EQ(Local(QStringLiteral("SELECT ano_ordem_compra || '/' || numero_ordem_compra FROM erp_mat.ordem_compra_entregue "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("2023/15"));
}

// The dialog's NF-e by a typed access key: downloaded from the company's service (a key it never
// listed as addressed), checked before the import form opens (a key that is not 44 digits, one the
// service does not have, its other errors, a key already imported, an issuer that is no supplier),
// then mapped and imported on the form of its layout.
TEST_F(ImportacaoXml, TheDialogDownloadsAnNFeByItsTypedKeyAndOpensItsForm)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(nfe);
    const QString chave = CabecalhoDoXml(LeXmlFornecedor(nfe)).chaveAcesso;
    Local("TRUNCATE erp_fis.mde_consultaretorno, erp_nfe.parametros");
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = Local("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    using F = edoc::testing::FakeEDocService;
    ConfiguraServico(fake, "#");
    fake.servico().DefineDocumentoDestinado(chave, nfe);
    TF_Dados_XML_Novo f(nullptr, database.get(), 1);
    ASSERT_EQ(f.RGPTIPO->ItemIndex(), 0);
    EXPECT_FALSE(f.edt_CategoriaNFe->isVisibleTo(&f));

    const QString naoEncontrada = QStringList{QStringLiteral("Nota Fiscal não encontrada! "), QStringLiteral("Por favor, verifique estes passos:"),
                                              QString(), QStringLiteral("1) Integridade do XML ( Pode estar corrompido)."),
                                              QStringLiteral("2) Está salvo em formato ANSI."),
                                              QStringLiteral("Caso afirmativo siga os seguintes passos:"),
                                              QStringLiteral("1) Descarte o XML enviado pelo fornecedor."),
                                              QStringLiteral("2) Efetue o download do XML no site da receita federal utilizando a chave de "
                                                             "acesso da nota e o Certificado Digital."),
                                              QStringLiteral("3) Salve em formato ANSI."), QStringLiteral("4) Importe novamente na pasta do edoc."),
                                              QStringLiteral("5) Tente novamente.")}
                                      .join(QStringLiteral("\r\n"));
    const QString antes = Escritos();
    const qsizetype pedidosAntes = fake.http().requests().size();
    struct Recusa {
        const char *nome;
        QString chave, mensagem;
    } recusas[] = {
        {"no key", QString(), QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!")},
        {"not 44 digits", QStringLiteral("4318&x=1"), QStringLiteral("Informe uma chave válida! Por favor Verifique!")},
        // 44 digits whose last is not the check digit (the 43 ones give 2 by the modulo-11 rule).
        {"a wrong check digit", QString(44, QLatin1Char('1')), QStringLiteral("Informe uma chave válida! Por favor Verifique!")},
        // A key of the right form (check digit 0) that the service does not hold.
        {"a key the service does not have", QStringLiteral("35260312345678000195550010000101011000101010"), naoEncontrada},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        f.edt_Caminho->SetText(r.chave);
        dialogs.expectMessage(r.mensagem);
        EXPECT_TRUE(f.B_ImportaClick().isEmpty());
    }
    EXPECT_EQ(fake.http().requests().size(), pedidosAntes + 1) << "only the well-formed key was asked for";
    // Another error answer: its text after the second delimiter.
    erp::net::testing::FakeReply erro;
    erro.body = "EXCEPTION#EspdManAutenticacaoException#Grupo sem permissão";
    fake.http().enqueue(erro);
    f.edt_Caminho->SetText(chave);
    dialogs.expectMessage(QStringLiteral("Grupo sem permissão"));
    EXPECT_TRUE(f.B_ImportaClick().isEmpty());
    // The issuer no supplier.
    Local("UPDATE erp_mat.fornecedor SET id_entidade = NULL");
    dialogs.expectMessage(QStringLiteral("Fornecedor não cadastrado"));
    EXPECT_TRUE(f.B_ImportaClick().isEmpty());
    Local("UPDATE erp_mat.fornecedor SET id_entidade = 10");
    EXPECT_EQ(Escritos(), antes);

    // The request: the key, the group and the company's CNPJ; the password only in the identification.
    const auto pedido = fake.http().requests().last();
    EXPECT_EQ(pedido.path, QStringLiteral("/DizadazAVODoz/nfe/xml"));
    EXPECT_EQ(pedido.query, QStringLiteral("ChaveNota=%1&encode=true&grupo=%2&cnpj=%3").arg(chave, QLatin1String(F::kGrupo), cnpj));
    EXPECT_FALSE(pedido.query.contains(QLatin1String(F::kSenha)));

    dialogs.expectModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo &m) {
        DataDeHojeECategoria(m, "1");
        PisCofinsParaVazios(m);
        m.B_Grava->Click();
    });
    dialogs.expectMessage(QStringLiteral(" - Dados Importados com sucesso."));
    const QList<ResultadoArquivoXml> r = f.B_ImportaClick();
    ASSERT_EQ(r.size(), 1);
    EXPECT_GT(r[0].nota, 0);
    EXPECT_EQ(r[0].leiaute, QStringLiteral("NF-e 4.00"));
    EXPECT_EQ(Local(QStringLiteral("SELECT chave_acesso || '|' || valor_total FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(r[0].nota))
                  .toString(),
              chave + QStringLiteral("|103.00"));
    // Once more: already imported, said before the form opens.
    dialogs.expectMessage(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") +
                          Primeiro(nfe, QStringLiteral("nNF")) + QStringLiteral("\rData de Entrada: ") +
                          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(f.B_ImportaClick().isEmpty());
}

// A company that asks for it imports only what its issuer signed: a document whose signature does
// not verify (or that has none) is refused with the reason and nothing written; the form shows the
// signature either way.
TEST_F(ImportacaoXml, ACompanyMayRefuseADocumentWhoseSignatureDoesNotVerify)
{
    PRECISA_AMOSTRAS();
    // Signed by its issuer, with a key of its own parts (the other signed samples' keys are made up).
    const QByteArray assinada = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    Prepara(assinada);
    QByteArray alterada = assinada;
    alterada.replace("<xProd>", "<xProd>X");
    ASSERT_NE(alterada, assinada);
    // The authority holds it as the file has it (a copy changed after signing, as the demo's
    // re-addressed copies are): only its signature does not verify.
    isdm.DefineDocumento(alterada);
    {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
        f.Carrega(alterada, 1);
        // The company has chosen to accept it (the fixture's parameter): the form says so, and why.
        EXPECT_EQ(f.L_Assinatura->Caption(),
                  QStringLiteral("Assinatura digital do documento inválida (aceita pelo parâmetro da empresa): O documento foi "
                                 "alterado depois de assinado (o resumo não confere)."));
    }
    Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, recusa_xml_assinatura_invalida) VALUES (1, 1) "
          "ON CONFLICT (codigo_empresa) DO UPDATE SET recusa_xml_assinatura_invalida = 1");
    const QString antes = Escritos();
    TImportacaoXml imp(database.get());
    try {
        Importa(imp, alterada, 1);
        ADD_FAILURE() << "importada";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Assinatura digital do documento inválida: O documento foi alterado depois de "
                                              "assinado (o resumo não confere). Importação não realizada."));
    }
    EXPECT_EQ(Escritos(), antes);
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(assinada, 1);
    EXPECT_EQ(f.L_Assinatura->Caption(), QStringLiteral("Assinatura digital válida: KRON INSTRUMENTOS ELETRICOS LTDA:60891033000109"));
    TImportacaoXml certo(database.get());
    EXPECT_GT(Importa(certo, assinada, 1), 0);
}

// A carrier's CT-e of a freight category: its titles from the carrier's instalment rules once the
// category is confirmed (the installation closing freight through them), written as they stand;
// without the rules, the CT-e's own.
TEST_F(ImportacaoXml, ACarriersCTeTakesItsTitlesFromTheCarriersInstalmentRules)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));  // nCT 4, 2,300.00 of 06/01/2012
    Prepara(xml);
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, id_transp_parametros_regras) "
          "VALUES (70, 'Transportes', 10, 5)");
    Local("TRUNCATE erp_ven.transp_parametros_parcelas");
    Local("INSERT INTO erp_ven.transp_parametros_parcelas VALUES (5, 1, 30, 30), (5, 2, 30, 60), (5, 3, 40, 90)");
    auto titulos = [](const TImportacaoXml &imp) {
        QStringList r;
        for (const TituloImportacao &t : imp.Titulos)
            r << QStringLiteral("%1 %2 %3 %4").arg(t.duplicata, t.vencimento.toString(Qt::ISODate))
                     .arg(t.valor.cents() / 100.0, 0, 'f', 2).arg(t.aprovado ? 1 : 0);
        return r.join(QStringLiteral(", "));
    };
    {
        // Not closing freight through the rules: the CT-e's one title.
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(titulos(imp), QStringLiteral("4 2012-01-06 2300.00 0"));
    }
    Local("UPDATE erp.config_erp SET utiliza_fechamento_fin_frete = 1");
    {
        // A category that is not of freight: the same.
        Local("UPDATE erp_mat.categoria_nota_entrada SET frete = 0 WHERE sequencial_categoria_entrada = 2");
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(titulos(imp), QStringLiteral("4 2012-01-06 2300.00 0"));
        Local("UPDATE erp_mat.categoria_nota_entrada SET frete = 1 WHERE sequencial_categoria_entrada = 2");
    }
    struct Caso {
        const char *regras, *esperado;
    } casos[] = {
        // 30 % and 30 % of 2,300.00, the last what is left, 30/60/90 days after 06/01/2012 (2012 a leap year).
        {"(5, 1, 30, 30), (5, 2, 30, 60), (5, 3, 40, 90)",
         "4 2012-02-05 690.00 1, 4 2012-03-06 690.00 0, 4 2012-04-05 920.00 0"},
        // A third each: 766.67 (766.666… half away from zero), 766.67, the last 766.66.
        {"(5, 1, 33.3333, 10), (5, 2, 33.3333, 20), (5, 3, 33.3334, 30)",
         "4 2012-01-16 766.67 1, 4 2012-01-26 766.67 0, 4 2012-02-05 766.66 0"},
        // 60 % and 40 % reach the whole before the last rule: no title of 0.
        {"(5, 1, 60, 15), (5, 2, 40, 45), (5, 3, 10, 75)", "4 2012-01-21 1380.00 1, 4 2012-02-20 920.00 0"},
        // One rule: the whole, not approved.
        {"(5, 1, 100, 28)", "4 2012-02-03 2300.00 0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regras);
        Local("TRUNCATE erp_ven.transp_parametros_parcelas");
        Local(QStringLiteral("INSERT INTO erp_ven.transp_parametros_parcelas VALUES %1").arg(QLatin1String(c.regras)));
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(2, QDate::currentDate());
        EXPECT_EQ(titulos(imp), QString::fromUtf8(c.esperado));
    }
    // Written as they stand, the first approved.
    Local("TRUNCATE erp_ven.transp_parametros_parcelas");
    Local("INSERT INTO erp_ven.transp_parametros_parcelas VALUES (5, 1, 30, 30), (5, 2, 30, 60), (5, 3, 40, 90)");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 2);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(data_vencimento::date || ' ' || valor || ' ' || situacao_aprovacao, ', ' "
                                   "ORDER BY data_vencimento) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("2012-02-05 690.00 A, 2012-03-06 690.00 N, 2012-04-05 920.00 N"));
}

// The paper invoices a CT-e carried (layout 1.04: rem/infNF; later: infCTeNorm/infDoc/infNF) are
// read and, for a category that relates documents, linked: a producer's invoice of the same day,
// kind, number and series (and value) by its key, any other of model 1 or 4 as it stands, another
// model by the link alone.
TEST_F(ImportacaoXml, ThePaperInvoicesACTeCarriedAreReadAndLinked)
{
    const QString empresa = QStringLiteral("82743287000880");
    const QByteArray papel =
        "<infNF><nRoma>7</nRoma><mod>04</mod><serie>1</serie><nDoc>3301</nDoc><dEmi>2011-03-10</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>5000.00</vProd><vNF>5000.00</vNF><nCFOP>5101</nCFOP></infNF>"
        "<infNF><mod>01</mod><serie>2</serie><nDoc>88</nDoc><dEmi>2011-03-11</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>120.50</vProd><vNF>120.50</vNF><nCFOP>5102</nCFOP></infNF>"
        "<infNF><mod>02</mod><serie>3</serie><nDoc>9</nDoc><dEmi>2011-03-12</dEmi><vBC>0.00</vBC><vICMS>0.00</vICMS>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>1.00</vProd><vNF>1.00</vNF><nCFOP>5102</nCFOP></infNF>";
    QByteArray xml = CTe104(empresa);
    const qsizetype i = xml.indexOf("<infNFe>"), f = xml.indexOf("</rem>");
    ASSERT_GT(i, 0);
    xml.replace(i, f - i, papel);
    const XmlFornecedor d = LeXmlFornecedor(xml);
    ASSERT_EQ(d.cte.notasPapel.size(), 3);
    EXPECT_EQ(d.cte.notasPapel[0].modelo, QStringLiteral("04"));
    EXPECT_EQ(d.cte.notasPapel[0].numero, QStringLiteral("3301"));
    EXPECT_EQ(d.cte.notasPapel[1].valor, QStringLiteral("120.50"));
    EXPECT_EQ(d.cte.notasPapel[1].dataEmissao, QStringLiteral("2011-03-11"));
    EXPECT_TRUE(d.cte.nfesReferenciadas.isEmpty());
    // Layout 2.00 and later: under infCTeNorm/infDoc, when rem names none.
    QByteArray x200 = xml;
    x200.replace(papel, "");
    x200.replace("<infCTeNorm>", "<infCTeNorm><infDoc>" + papel.left(papel.indexOf("</infNF>") + 8) + "</infDoc>");
    EXPECT_EQ(LeXmlFornecedor(x200).cte.notasPapel.size(), 1);
    // A vNF that is no number is refused naming the element.
    QByteArray ruim = xml;
    ruim.replace("<vNF>120.50</vNF>", "<vNF>12O.50</vNF>");
    EXPECT_THROW(LeXmlFornecedor(ruim), EXmlFornecedor);

    Prepara(xml);
    Local("UPDATE erp_mat.categoria_nota_entrada SET relacionar_documentos = 1 WHERE sequencial_categoria_entrada = 2");
    Local("DELETE FROM erp_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor IN (501, 502)");
    // The producer's invoice 3301 (the other one of another value does not match).
    Local("INSERT INTO erp_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, especie, serie, numero_nota_fiscal_produtor, "
          "data_emissao, valor_total) VALUES (501, 'NFP', '1', 3301, '2011-03-10 09:00', 5000.00), "
          "(502, 'NF', '2', 88, '2011-03-11', 99.00)");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 2);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(concat_ws(';', coalesce(tipo, '-'), coalesce(modelo, '-'), "
                                   "coalesce(id_nota_fiscal_produtor::text, '-'), coalesce(serie, '-'), "
                                   "coalesce(numero_documento::text, '-'), coalesce(data_emissao::text, '-')), ' | ' "
                                   "ORDER BY id_nota_entrada_documentos) FROM erp_mat.nota_entrada_documentos "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("R;NFP;501;-;-;- | I;NF;-;2;88;2011-03-11 | -;-;-;-;-;-"));
}

// A complementary CT-e of the multi-CT-e integration: shown on the "Multi CTe" tab once the tax
// authority reported it addressed to the company, imported with the complementary category (refused
// with the category message while only the ordinary one is set, in its own row's log), and the
// positioning lands on its invoice.
TEST_F(ImportacaoXml, AComplementaryMultiCTeIsShownImportedWithItsCategoryAndPositioned)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte400-rodoviario-6comp-01.xml"));
    Prepara(xml);
    const QString chave = CabecalhoDoXml(LeXmlFornecedor(xml)).chaveAcesso;
    const QDate emissao = DataXml(LeXmlFornecedor(xml).cte.dhEmi);
    Local("TRUNCATE erp_ven.item_multicte, erp_ven.multicte_complementar, erp_ven.parametros, erp_fis.conta_contabil, "
          "erp_mat.objeto_custo_item_entrada, erp_fis.parametro_imp_ent_icms, erp_fis.parametro_imp_ent_ipi, "
          "erp_fis.parametro_imp_ent_piscofins, erp_fis.mde_consultaretorno, erp_ger.objeto_custo");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (81, 2, 'SP', 'RS', '2353', '000', 12)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (82, 2, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (83, 2, '70')");
    Local(QStringLiteral("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = DATE '%1'").arg(emissao.toString(Qt::ISODate)));
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo) VALUES (2, 3101, 1, 0)");
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, multicte_categoria, multicte_conta_contabil) VALUES (1, 2, 3101)");
    Local(QStringLiteral("INSERT INTO erp_ven.multicte_complementar (id_multicte_complementar, cte_numero, cte_chave_acesso, "
                         "cte_data_emissao, cte_situacao, cte_xml) VALUES (5, 1, '%1', '%2', 'A', $x$%3$x$)")
              .arg(chave, emissao.toString(Qt::ISODate), QString::fromUtf8(xml)));
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    auto *aba = lista->findChild<QWidget *>(QStringLiteral("tsMultiCTe"));
    auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("GradeMultiCTe"));
    ASSERT_TRUE(aba && grade);
    lista->pgPrincipal->setCurrentWidget(aba);
    EXPECT_EQ(grade->rowCount(), 0) << "not reported addressed yet";
    Local(QStringLiteral("INSERT INTO erp_fis.mde_consultaretorno (codigo_empresa, chave, situacao_nfe, tipo_consulta) VALUES "
                         "(1, '%1', 'AUTORIZADA', 'CTE')").arg(chave));
    lista->findChild<TButton *>(QStringLiteral("btnAtualizarMultiCTE"))->Click();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("MultiCTe Complementar"));
    grade->setCurrentCell(0, 0);
    auto log = [&] { return Local("SELECT coalesce(cte_log_erros, '') FROM erp_ven.multicte_complementar").toString(); };
    lista->findChild<TButton *>(QStringLiteral("btnImportarMultiCTE"))->Click();
    EXPECT_TRUE(log().startsWith(QStringLiteral("Não foi configurado uma \"Categoria de Entrada\""))) << log().toStdString();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.nota_entrada WHERE importada = 1").toInt(), 0);
    Local("UPDATE erp_ven.parametros SET multicte_comp_categoria = 2");
    grade->setCurrentCell(0, 0);
    lista->findChild<TButton *>(QStringLiteral("btnImportarMultiCTE"))->Click();
    EXPECT_EQ(log(), QString());
    const qint64 nota = Local(QStringLiteral("SELECT sequencial_nota_entrada FROM erp_mat.nota_entrada WHERE chave_acesso = '%1'").arg(chave))
                            .toLongLong();
    ASSERT_GT(nota, 0);
    // Positioning: the invoice (closed) on the invoices tab, not opened in the editor.
    lista->pgPrincipal->setCurrentWidget(aba);
    ASSERT_EQ(grade->rowCount(), 1);
    grade->setCurrentCell(0, 0);
    lista->findChild<TButton *>(QStringLiteral("btnPosicinarInconcistencia"))->Click();
    EXPECT_EQ(lista->pgPrincipal->currentWidget(), lista->tsNotaEntrada);
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt(), nota);
    lista->Free();
}

// "Fazer carga do XML manualmente": a supplier's file handed to the company's service, which then
// holds it as addressed to the company (the typed-key download finds it); a file the service cannot
// read gets its answer in the log and no hint to search again; a service not configured says so.
TEST_F(ImportacaoXml, AFileLoadedByHandIntoTheServiceIsThenHeldAsAddressed)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(nfe);
    const QString chave = CabecalhoDoXml(LeXmlFornecedor(nfe)).chaveAcesso;
    Local("TRUNCATE erp_nfe.parametros");
    auto texto = [](const QList<LinhaLog> &log) {
        QStringList r;
        for (const LinhaLog &l : log)
            r << l.texto;
        return r;
    };
    EXPECT_EQ(texto(CarregaXmlNoServico(1, nfe)), QStringList{QStringLiteral("Atenção! Host não configurado!")});
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = Local("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    ConfiguraServico(fake, "#");
    EXPECT_THROW(XmlNFeDaChave(1, chave), EImportacaoXml) << "not held before the load";
    const QList<LinhaLog> log = CarregaXmlNoServico(1, nfe);
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[1], (LinhaLog{QStringLiteral("Tentando importar arquivo XML para o eDoc..."), clBlue}));
    EXPECT_TRUE(log[2].texto.startsWith(QStringLiteral("OK")) && log[2].texto.endsWith(chave)) << log[2].texto.toStdString();
    EXPECT_EQ(log[2].cor, clPurple);
    EXPECT_EQ(log[3], (LinhaLog{QStringLiteral("Atualize a pesquisa (F3), e importe Notas de Entrada."), clBlue}));
    EXPECT_EQ(XmlNFeDaChave(1, chave).toUtf8(), QByteArray(nfe).replace("|", ""));
    // A key of an issuer with an alphanumeric CNPJ (the published example 12.ABC.345/01DE-35);
    // its check digit 7 worked by hand from the characters' values (code less 48), weights 2 to 9.
    const QString alfanumerica = QStringLiteral("35260112ABC34501DE35550010000012451440396747");
    const QByteArray outra = QByteArray(nfe).replace(chave.toLatin1(), alfanumerica.toLatin1());
    const QList<LinhaLog> logAlfa = CarregaXmlNoServico(1, outra);
    ASSERT_EQ(logAlfa.size(), 4);
    EXPECT_EQ(logAlfa[2].texto.right(44), alfanumerica);
    EXPECT_EQ(XmlNFeDaChave(1, alfanumerica).toUtf8(), QByteArray(outra).replace("|", ""));
    const QStringList ruim = texto(CarregaXmlNoServico(1, "<NFe/>"));
    ASSERT_EQ(ruim.size(), 3);
    EXPECT_TRUE(ruim[2].startsWith(QStringLiteral("EXCEPTION"))) << ruim[2].toStdString();
    // The service down: the communication failure.
    Local("UPDATE erp_nfe.parametros SET edoc_porta = 1");
    EXPECT_EQ(texto(CarregaXmlNoServico(1, nfe)).last(), QStringLiteral("Erro na comunicação com o Manager eDOC"));
}

// A CT-e's titles on the import form: a title added and the value split by hand, an unknown
// supplier refused as typed; written as typed.
TEST_F(ImportacaoXml, TheImportFormsTitlesOfACTeAreTypedByHand)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));  // nCT 4, 2,300.00 of 06/01/2012
    Prepara(xml);
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(xml, 1);
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    ASSERT_EQ(f.GradeTitulos->rowCount(), 1);
    EXPECT_EQ(f.GradeTitulos->item(0, F::tFornecedor)->text(), QStringLiteral("10"));
    EXPECT_EQ(f.GradeTitulos->item(0, F::tValor)->text(), QStringLiteral("2.300,00"));
    EXPECT_FALSE(f.sbInserirTitulo->isHidden());
    f.sbInserirTitulo->Click();
    ASSERT_EQ(f.GradeTitulos->rowCount(), 2);
    f.GradeTitulos->item(0, F::tValor)->setText(QStringLiteral("1000,00"));
    f.GradeTitulos->item(1, F::tVencimento)->setText(QStringLiteral("05/02/2012"));
    f.GradeTitulos->item(1, F::tValor)->setText(QStringLiteral("1.300,00"));
    dialogs.expectMessage(QStringLiteral("Fornecedor não existe!"));
    f.GradeTitulos->item(1, F::tFornecedor)->setText(QStringLiteral("999"));
    EXPECT_EQ(f.GradeTitulos->item(1, F::tFornecedor)->text(), QStringLiteral("10"));
    DataDeHojeECategoria(f, "2");
    PisCofinsParaVazios(f);
    ASSERT_EQ(f.GradeTitulos->rowCount(), 2) << "the category keeps the titles typed";
    const qint64 nota = GravaComSucesso(f);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(codigo_fornecedor || ' ' || data_vencimento::date || ' ' || valor, ', ' "
                                   "ORDER BY data_vencimento) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("10 2012-01-06 1000.00, 10 2012-02-05 1300.00"));

}

// An NF-e whose duplicates do not add up to its total (nfe400-cpf-difal-ipi-frete-01.xml: 19,104.00
// of duplicates, vNF 19,606.03): refused with both sums and the difference, 502.03; on the import
// form its titles are the clerk's to correct, and with the missing 502.03 added it imports.
// A CT-e mapped for the freight category 2, whose carrier's instalment rules give three titles
// (30 %, 30 %, 40 % of 2,300.00 at 30, 60 and 90 days), then confirmed for category 3, which is
// not of freight: the rows stay as mapped, the titles become the CT-e's own (2,300.00 on its
// emission day) and the invoice is written under category 3 with that one title.
TEST_F(ImportacaoXml, ACategoryChangedAfterTheMappingIsTheOneSavedWithItsOwnTitles)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));  // nCT 4, 2,300.00 of 06/01/2012
    Prepara(xml);
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, id_transp_parametros_regras) "
          "VALUES (70, 'Transportes', 10, 5)");
    Local("TRUNCATE erp_ven.transp_parametros_parcelas");
    Local("INSERT INTO erp_ven.transp_parametros_parcelas VALUES (5, 1, 30, 30), (5, 2, 30, 60), (5, 3, 40, 90)");
    Local("UPDATE erp.config_erp SET utiliza_fechamento_fin_frete = 1");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
          "obrigatorio_titulo_pagar, frete) VALUES (3, 'Serviços', 1, 0, 1, 0, 0)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    DataDeHojeECategoria(f, "2");
    ASSERT_EQ(f.GradeTitulos->rowCount(), 3);
    PisCofinsParaVazios(f);
    f.edt_CategoriaEntrada->SetText(QStringLiteral("3"));
    f.edt_CategoriaEntradaExit();
    ASSERT_EQ(f.GradeTitulos->rowCount(), 1);
    EXPECT_EQ(f.GradeTitulos->item(0, F::tValor)->text(), QStringLiteral("2.300,00"));
    EXPECT_EQ(f.Grade->item(0, F::cCfopPara)->text(), QStringLiteral("2353"));  // the rows as mapped
    const qint64 nota = GravaComSucesso(f);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT n.sequencial_categoria_entrada || '|' || (SELECT string_agg(t.data_vencimento::date || ' ' "
                                   "|| t.valor, ', ') FROM erp_fin.titulo_pagar t WHERE t.sequencial_nota_entrada = n.sequencial_nota_entrada) "
                                   "FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("3|2012-01-06 2300.00"));
}

// The import form lists a CT-e's referenced documents (cte400-rodoviario-6comp-01.xml carries one
// NF-e) with the company's incoming invoice of each key; one the import would refuse (missing or
// not closed) is shown in red with the warning. An NF-e has no such list.
TEST_F(ImportacaoXml, TheFormListsACTesReferencedDocumentsAndMarksThoseNotClosed)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte400-rodoviario-6comp-01.xml"));
    Prepara(xml);
    const QString chave = LeXmlFornecedor(xml).cte.nfesReferenciadas.value(0);
    ASSERT_EQ(chave.size(), 44);
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET especie = 'NFe', serie = '1', nota_entrada = 123, valor_total = 4500.5, "
                         "data_emissao = '2024-03-25' WHERE chave_acesso = '%1'").arg(chave));
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    {
        F f(nullptr, database.get());
        f.Carrega(xml, 1);
        EXPECT_FALSE(f.grpDocReferenciados->isHidden());
        ASSERT_EQ(f.GradeDocumentos->rowCount(), 1);
        QStringList linha;
        for (int c = 0; c < f.GradeDocumentos->columnCount(); ++c)
            linha << f.GradeDocumentos->item(0, c)->text();
        EXPECT_EQ(f.GradeDocumentos->horizontalHeaderItem(0)->text(), QStringLiteral("Modelo"));
        // The model first, as the key tells it (characters 21-22: 93 in this made-up key); the value as
        // the session writes it.
        EXPECT_EQ(linha.join(u'|'), QStringLiteral("93|") + chave + QStringLiteral("|NFe|1|123|25/03/2024|4.500,50"));
        EXPECT_NE(f.GradeDocumentos->item(0, 0)->foreground().color(), QColor(Qt::red));
        EXPECT_TRUE(f.pnlDocRefNaoEncontrado->isHidden());
    }
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = 'A' WHERE chave_acesso = '%1'").arg(chave));
    {
        F f(nullptr, database.get());
        f.Carrega(xml, 1);
        ASSERT_EQ(f.GradeDocumentos->rowCount(), 1);
        EXPECT_EQ(f.GradeDocumentos->item(0, 0)->foreground().color(), QColor(Qt::red));
        EXPECT_FALSE(f.pnlDocRefNaoEncontrado->isHidden());
    }
    Limpa();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    Prepara(nfe);
    F n(nullptr, database.get());
    n.Carrega(nfe, 1);
    EXPECT_TRUE(n.grpDocReferenciados->isHidden());
}

// In automatic entry-tax mode the import form shows "Visualizar Regras de Impostos", which opens
// the rules dialog with the current row's rules (71, 72 and 73 here); mapped from the learned
// DE-PARA the button stays hidden.
TEST_F(ImportacaoXml, TheRulesButtonShowsTheRulesTheRowTookInAutomaticMode)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (71, 2, 'SP', 'RS', '2353', '000', 12)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (72, 2, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (73, 2, '50', 1.65, 7.6)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    for (const bool automatico : {false, true}) {
        SCOPED_TRACE(automatico ? "automatic" : "learned");
        Local(automatico ? "UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 5"
                         : "UPDATE erp.config_erp SET inicio_imposto_entrada_auto = NULL");
        F f(nullptr, database.get());
        f.Carrega(xml, 1);
        DataDeHojeECategoria(f, "2");
        EXPECT_EQ(f.btnVisualizaRegrasImpostos->isHidden(), !automatico);
        if (!automatico)
            continue;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>([](TF_Nota_Entrada_Detalhe_Item_RegrasImposto &d) {
            EXPECT_EQ(d.vID_ParametroICMS, 71);
            EXPECT_EQ(d.vID_ParametroIPI, 72);
            EXPECT_EQ(d.vID_ParametroPISCOFINS, 73);
            d.B_Sair->Click();
        });
        f.btnVisualizaRegrasImpostos->Click();
    }
}

TEST_F(ImportacaoXml, TitlesThatDoNotAddUpAreShownWithBothSumsAndCorrectedOnTheForm)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-cpf-difal-ipi-frete-01.xml"));
    Prepara(nfe);
    const QString antes = Escritos();
    TImportacaoXml imp(database.get());
    try {
        Importa(imp, nfe, 1);
        ADD_FAILURE() << "importada";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao importar nota 27677 - Valor dos Títulos não confere com os itens da nota. "
                                              "Títulos: 19.104,00; nota: 19.606,03; diferença: 502,03. Corrija os títulos a pagar."));
    }
    EXPECT_EQ(Escritos(), antes);

    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F n(nullptr, database.get());
    n.Carrega(nfe, 1);
    EXPECT_FALSE(n.sbInserirTitulo->isHidden());
    const int linhas = n.GradeTitulos->rowCount();
    ASSERT_GT(linhas, 0);
    EXPECT_TRUE(n.GradeTitulos->item(0, F::tValor)->flags() & Qt::ItemIsEditable);
    n.sbInserirTitulo->Click();
    ASSERT_EQ(n.GradeTitulos->rowCount(), linhas + 1);
    n.GradeTitulos->item(linhas, F::tValor)->setText(QStringLiteral("502,03"));
    DataDeHojeECategoria(n, "1");
    PisCofinsParaVazios(n);
    const qint64 nota = GravaComSucesso(n);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) || '|' || sum(valor) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("%1|19606.03").arg(linhas + 1));
}

// The title grid writes and reads amounts as the session's language does: the NF-e's one
// duplicate of 19,104.00 is shown "19.104,00" and the clerk's "19.606,03" (the vNF) is read as
// such and imports; what cannot be read is refused in the cell, which keeps the title's value. In
// English the same amounts are "19,104.00" and "19,606.03".
TEST_F(ImportacaoXml, TitleAmountsAreReadAndShownInTheSessionsLanguage)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-cpf-difal-ipi-frete-01.xml"));
    Prepara(nfe);
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    struct Idioma {
        int idioma;
        const char *mostrado, *digitado, *correto;
        QStringList recusados;
    } idiomas[] = {
        {3, "19,104.00", "19606.03", "19,606.03", {QStringLiteral("19.606,03"), QStringLiteral("1,2,3")}},
        {1, "19.104,00", "19.606,03", "19.606,03", {QStringLiteral("19606.03"), QStringLiteral("19.60,03"), QStringLiteral("abc")}},
    };
    struct Portugues {
        ~Portugues() { DefineIdiomaAtivo(idPortugues); }
    } volta;
    for (const Idioma &i : idiomas) {
        SCOPED_TRACE(i.idioma);
        DefineIdiomaAtivo(i.idioma);
        F n(nullptr, database.get());
        n.Carrega(nfe, 1);
        ASSERT_EQ(n.GradeTitulos->rowCount(), 1);
        QTableWidgetItem *valor = n.GradeTitulos->item(0, F::tValor);
        EXPECT_EQ(valor->text(), QString::fromUtf8(i.mostrado));
        for (const QString &ruim : i.recusados) {
            dialogs.expectMessage(QStringLiteral("Valor inválido: \"%1\". Informe o valor como %2.")
                                      .arg(ruim, i.idioma == 3 ? QStringLiteral("1,234.56") : QStringLiteral("1.234,56")))
                .withType(mtError);
            valor->setText(ruim);
            EXPECT_EQ(valor->text(), QString::fromUtf8(i.mostrado)) << ruim.toStdString();
        }
        valor->setText(QString::fromUtf8(i.digitado));
        EXPECT_EQ(valor->text(), QString::fromUtf8(i.correto));
        EXPECT_EQ(n.Importacao.Titulos[0].valor, Currency::fromCents(1960603));
        if (i.idioma != idPortugues)
            continue;
        // The title as typed is the one saved: the invoice imports with the document's 19,606.03.
        DataDeHojeECategoria(n, "1");
        PisCofinsParaVazios(n);
        const qint64 nota = GravaComSucesso(n);
        ASSERT_GT(nota, 0);
        EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(valor::text, ',') FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1")
                            .arg(nota))
                      .toString(),
                  QStringLiteral("19606.03"));
    }
}

// The grid's quantity and rate columns. nfe400-icmsst-ipi-desconto-interestadual-01.xml's first
// item: 6 UN of product 1094, ICMS CST 10 at 12 %, PIS 0,65 %, COFINS 3 %, no IPI; factor 1, so 6
// in stock. An NF-e's rates are the document's (read-only); "Qtde Cx/Pç" is there for a category
// that counts boxes and is written with the item; "Qtde Compra" and "Qtde Estoque" are typed only
// in a return; "% Redução" is shown for an ICMS situation with a base reduction and refused for a
// situation without one.
TEST_F(ImportacaoXml, TheGridShowsTheRatesAndQuantitiesAndTakesThemWhereTheCategoryAllows)
{
    PRECISA_AMOSTRAS();
    const QByteArray nfe = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));
    Prepara(nfe);
    Local("UPDATE erp_mat.categoria_nota_entrada SET utiliza_quantidade_caixa = 1 WHERE sequencial_categoria_entrada = 1");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
          "obrigatorio_titulo_pagar, frete, devolucao) VALUES (9, 'Devolução', 1, 0, 1, 0, 0, 1)");
    // The document's situation 010 (origin 0, CST 10) taxed with a base reduction.
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "codigo_tipo_reducao) VALUES ('010', 'Tributada com ST', 1, 1)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(nfe, 1);
    DataDeHojeECategoria(f, "1");
    ASSERT_GT(f.Grade->rowCount(), 0);
    ASSERT_EQ(f.Grade->item(0, F::cCodigo)->text(), QStringLiteral("1094"));
    ASSERT_EQ(f.Grade->item(0, F::cIcmsDe)->text(), QStringLiteral("010"));
    const struct {
        F::Coluna coluna;
        const char *titulo, *texto;
        bool editavel;
    } colunas[] = {
        {F::cQtdeCxPc, "Qtde Cx/Pç", "", true},
        {F::cQtdeCompra, "Qtde Compra", "6,000", false},
        {F::cQtdeEstoque, "Qtde Estoque", "6,000", false},
        {F::cAliquotaIcms, "ICMS Alíq.", "12,00", false},
        {F::cReducaoIcms, "% Redução", "0,00", true},
        {F::cAliquotaIpi, "IPI Alíq.", "0,00", false},
        // The mapping took the learned PIS/COFINS situation (70) of the items: their rates may be typed.
        {F::cAliquotaPis, "Alíq.PIS", "0,65", true},
        {F::cAliquotaCofins, "Alíq.COF", "3,00", true},
    };
    for (const auto &c : colunas) {
        SCOPED_TRACE(c.titulo);
        EXPECT_EQ(f.Grade->horizontalHeaderItem(c.coluna)->text(), QString::fromUtf8(c.titulo));
        EXPECT_FALSE(f.Grade->isColumnHidden(c.coluna));
        EXPECT_EQ(f.Grade->item(0, c.coluna)->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(bool(f.Grade->item(0, c.coluna)->flags() & Qt::ItemIsEditable), c.editavel);
    }
    // ICMS PARA 000 has no base reduction.
    dialogs.expectMessage(QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"))
        .withType(mtError);
    f.Grade->item(0, F::cReducaoIcms)->setText(QStringLiteral("10"));
    EXPECT_EQ(f.Grade->item(0, F::cReducaoIcms)->text(), QStringLiteral("0,00"));
    // Boxes: a whole number, or refused.
    dialogs.expectMessage(QStringLiteral("Valor inválido: \"2,5\".")).withType(mtError);
    f.Grade->item(0, F::cQtdeCxPc)->setText(QStringLiteral("2,5"));
    EXPECT_EQ(f.Grade->item(0, F::cQtdeCxPc)->text(), QString());
    f.Grade->item(0, F::cQtdeCxPc)->setText(QStringLiteral("3"));

    // A return's quantities are typed; back in the purchase category they are derived again.
    f.edt_CategoriaEntrada->SetText(QStringLiteral("9"));
    f.edt_CategoriaEntradaExit();
    EXPECT_TRUE(f.Grade->isColumnHidden(F::cQtdeCxPc));
    // Another category: the PIS/COFINS rates are the document's again.
    EXPECT_FALSE(f.Grade->item(0, F::cAliquotaPis)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.Grade->item(0, F::cAliquotaCofins)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.Grade->item(0, F::cQtdeEstoque)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.Grade->item(0, F::cQtdeCompra)->flags() & Qt::ItemIsEditable);
    dialogs.expectMessage(QStringLiteral("Valor inválido: \"seis\".")).withType(mtError);
    f.Grade->item(0, F::cQtdeEstoque)->setText(QStringLiteral("seis"));
    EXPECT_EQ(f.Grade->item(0, F::cQtdeEstoque)->text(), QStringLiteral("6,000"));
    f.Grade->item(0, F::cQtdeEstoque)->setText(QStringLiteral("5,5"));
    EXPECT_EQ(f.Grade->item(0, F::cQtdeEstoque)->text(), QStringLiteral("5,500"));
    // A new factor makes the stock quantity the purchase quantity times it again: 6 x 2.
    f.Grade->item(0, F::cFator)->setText(QStringLiteral("2"));
    EXPECT_EQ(f.Grade->item(0, F::cQtdeEstoque)->text(), QStringLiteral("12,000"));
    f.Grade->item(0, F::cFator)->setText(QStringLiteral("1"));
    f.edt_CategoriaEntrada->SetText(QStringLiteral("1"));
    f.edt_CategoriaEntradaExit();
    EXPECT_FALSE(f.Grade->item(0, F::cQtdeEstoque)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.Grade->isColumnHidden(F::cQtdeCxPc));
    EXPECT_FALSE(f.Grade->item(0, F::cAliquotaPis)->flags() & Qt::ItemIsEditable) << "the mapping does not run again";

    PisCofinsParaVazios(f);
    const qint64 nota = GravaComSucesso(f);
    ASSERT_GT(nota, 0);
    // Product 1094 is the first material made (1001); only its item counts boxes.
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(codigo_material || ':' || quantidade_caixa, ',') FROM erp_mat.item_entrada "
                                   "WHERE sequencial_nota_entrada = %1 AND quantidade_caixa IS NOT NULL").arg(nota))
                  .toString(),
              QStringLiteral("1001:3"));
}

// The automatic entry-tax mode follows the entry date: mapped on a day before the rules' start (5
// days ago), the form is manual; the day moved to today makes it automatic (the button shown, the
// rows as they were mapped, without rules); the date emptied makes it manual again.
TEST_F(ImportacaoXml, TheAutomaticModeIsDecidedAgainWhenTheEntryDateChanges)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (171, 2, 'SP', 'RS', '2353', '000', 12)");
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 5");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate().addDays(-6)));
    f.edt_CategoriaEntrada->SetText(QStringLiteral("2"));
    f.edt_CategoriaEntradaExit();
    ASSERT_GT(f.Importacao.Linhas.size(), 0);
    EXPECT_FALSE(f.Importacao.Automatico);
    EXPECT_TRUE(f.btnVisualizaRegrasImpostos->isHidden());
    // Moved onto the rules' start day (which counts) with no IPI rule for the category: the rows
    // cannot take the rules, and the import stays in manual mode, saying why.
    dialogs.expectMessage(QStringLiteral("Não foi encontrado uma Regra de impostos de IPI"));
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate().addDays(-5)));
    EXPECT_FALSE(f.Importacao.Automatico);
    EXPECT_TRUE(f.btnVisualizaRegrasImpostos->isHidden());
    EXPECT_EQ(f.Importacao.Linhas[0].regraIcms, 0);
    // With the category's IPI and PIS/COFINS rules: the rows mapped by hand take the rules (their
    // ids kept, the document's ICMS rate of 12 % kept), and the import is automatic.
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (172, 2, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (173, 2, '70', 0, 0)");
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate().addDays(-4)));
    EXPECT_TRUE(f.Importacao.Automatico);
    EXPECT_FALSE(f.btnVisualizaRegrasImpostos->isHidden());
    for (const LinhaImportacao &l : std::as_const(f.Importacao.Linhas)) {
        EXPECT_EQ(l.regraIcms, 171);
        EXPECT_EQ(l.regraIpi, 172);
        EXPECT_EQ(l.regraPisCofins, 173);
        EXPECT_EQ(l.cfopPara, QStringLiteral("2353"));
        EXPECT_EQ(l.icmsPara, QStringLiteral("000"));
    }
    f.edt_Data->SetDate(0);
    EXPECT_FALSE(f.Importacao.Automatico);
    EXPECT_TRUE(f.btnVisualizaRegrasImpostos->isHidden());
}

// A CT-e's rates follow the row's PARA situations: typed only under a taxed one (tax type 1), 0
// and fixed under any other; a typed situation the company does not have for entries is refused
// with the tax's message; a PIS/COFINS situation brings its default rates (the non-cumulative
// ones), a taxed one without rates keeps those of the row. The freight parameter maps ICMS 090
// (type 3), IPI 049 (type 2) and PIS/COFINS 70 (type 3): nothing taxed.
TEST_F(ImportacaoXml, ACTesRatesAreTypedOnlyUnderATaxedSituation)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    Local("UPDATE erp_fis.situacao_tributaria_ipi SET operacao = 'E'");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) "
          "VALUES ('050', 'Saída tributada', 'S', 1)");
    Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
          "codigo_tipo_tributacao, aliq_pis_nao_cumulativo, aliq_cofins_nao_cumulativo, aliq_pis_cumulativo, "
          "aliq_cofins_cumulativo) VALUES ('51', 'Crédito - mercado interno', 'E', 1, 1.65, 7.6, 0.65, 3), "
          "('01', 'Saída tributável', 'S', 1, NULL, NULL, NULL, NULL)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    DataDeHojeECategoria(f, "2");
    ASSERT_EQ(f.Grade->rowCount(), 1);
    const LinhaImportacao &l = f.Importacao.Linhas[0];
    auto editavel = [&](F::Coluna c) { return bool(f.Grade->item(0, c)->flags() & Qt::ItemIsEditable); };
    auto texto = [&](F::Coluna c) { return f.Grade->item(0, c)->text(); };
    for (F::Coluna c : {F::cAliquotaIcms, F::cAliquotaIpi, F::cAliquotaPis, F::cAliquotaCofins}) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(editavel(c));
        EXPECT_EQ(texto(c), QStringLiteral("0,00"));
    }
    EXPECT_FALSE(f.permiteAlterarAliqPISCOFINS) << "a CT-e's mapping does not learn PIS/COFINS rates";

    // ICMS: 000 taxed, the rate typed; back to 090, the rate 0 and fixed.
    f.Grade->item(0, F::cIcmsPara)->setText(QStringLiteral("000"));
    EXPECT_TRUE(editavel(F::cAliquotaIcms));
    f.Grade->item(0, F::cAliquotaIcms)->setText(QStringLiteral("12"));
    EXPECT_EQ(l.aliquotaIcms, Currency::fromCents(1200));
    f.Grade->item(0, F::cIcmsPara)->setText(QStringLiteral("090"));
    EXPECT_FALSE(editavel(F::cAliquotaIcms));
    EXPECT_EQ(texto(F::cAliquotaIcms), QStringLiteral("0,00"));
    EXPECT_EQ(l.aliquotaIcms, Currency());
    EXPECT_EQ(l.icmsPara, QStringLiteral("090"));

    // IPI: 000 taxed; typing 7,5 keeps it.
    f.Grade->item(0, F::cIpiPara)->setText(QStringLiteral("000"));
    EXPECT_TRUE(editavel(F::cAliquotaIpi));
    f.Grade->item(0, F::cAliquotaIpi)->setText(QStringLiteral("7,5"));
    EXPECT_EQ(l.aliquotaIpi, Currency::fromCents(750));

    // PIS/COFINS 51: its non-cumulative rates 1,65 and 7,60, typed over; 50 (taxed, no rates)
    // keeps them; 70 (not taxed) makes them 0 and fixed.
    f.Grade->item(0, F::cPisCofinsPara)->setText(QStringLiteral("51"));
    EXPECT_EQ(texto(F::cAliquotaPis), QStringLiteral("1,65"));
    EXPECT_EQ(texto(F::cAliquotaCofins), QStringLiteral("7,60"));
    EXPECT_TRUE(editavel(F::cAliquotaPis));
    EXPECT_TRUE(editavel(F::cAliquotaCofins));
    // The freight row had no PIS/COFINS base: it is now the row's value, the CT-e's whole service.
    const Currency servico = ValorXml(Primeiro(xml, QStringLiteral("vTPrest")));
    ASSERT_GT(servico, Currency());
    EXPECT_EQ(l.basePis, servico);
    EXPECT_EQ(l.baseCofins, servico);
    f.Grade->item(0, F::cAliquotaCofins)->setText(QStringLiteral("7,6"));
    f.Grade->item(0, F::cPisCofinsPara)->setText(QStringLiteral("50"));
    EXPECT_EQ(l.aliquotaPis, Currency::fromCents(165));
    EXPECT_EQ(l.aliquotaCofins, Currency::fromCents(760));
    EXPECT_TRUE(editavel(F::cAliquotaPis));
    f.Grade->item(0, F::cPisCofinsPara)->setText(QStringLiteral("70"));
    EXPECT_EQ(l.aliquotaPis, Currency());
    EXPECT_EQ(l.aliquotaCofins, Currency());
    EXPECT_EQ(texto(F::cAliquotaCofins), QStringLiteral("0,00"));
    EXPECT_FALSE(editavel(F::cAliquotaPis));
    EXPECT_FALSE(editavel(F::cAliquotaCofins));

    // Codes the company does not have, or not for entries: refused, the row's code shown again.
    const struct {
        F::Coluna coluna;
        const char *codigo, *mensagem, *anterior;
    } recusas[] = {
        {F::cIcmsPara, "051", "ICMS inválido.", "090"},
        {F::cIpiPara, "099", "IPI inválido.", "000"},
        {F::cIpiPara, "50", "IPI inválido.", "000"},  // an IPI situation of outgoing invoices
        {F::cPisCofinsPara, "98", "PIS/Cofins inválido.", "70"},
        {F::cPisCofinsPara, "01", "PIS/Cofins inválido.", "70"},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.codigo);
        dialogs.expectMessage(QString::fromUtf8(r.mensagem)).withType(mtError);
        f.Grade->item(0, r.coluna)->setText(QString::fromLatin1(r.codigo));
        EXPECT_EQ(texto(r.coluna), QString::fromLatin1(r.anterior));
    }
    EXPECT_EQ(l.icmsPara, QStringLiteral("090"));
    EXPECT_EQ(l.ipiPara, QStringLiteral("000"));
    EXPECT_EQ(l.pisCofinsPara, QStringLiteral("70"));
}

// The twelve tax columns and the grid's current cell: in manual mode the PIS/COFINS DE column ends
// current (the last of them to take it); in automatic mode a tax column gives it up (to the row's
// material), any other column keeps it.
TEST_F(ImportacaoXml, TheTaxColumnsGiveUpTheCurrentCellInAutomaticMode)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    RegrasAutomaticas(xml);  // the rows mapped by hand take them when the date moves into their period
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 5");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate().addDays(-6)));
    f.edt_CategoriaEntrada->SetText(QStringLiteral("2"));
    f.edt_CategoriaEntradaExit();
    ASSERT_EQ(f.Grade->rowCount(), 1);
    ASSERT_FALSE(f.Importacao.Automatico);
    EXPECT_EQ(f.Grade->currentRow(), 0);
    EXPECT_EQ(f.Grade->currentColumn(), int(F::cPisCofinsDe));
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
    ASSERT_TRUE(f.Importacao.Automatico);
    EXPECT_EQ(f.Grade->currentColumn(), int(F::cMaterial));
    f.Grade->setCurrentCell(0, F::cAliquotaIcms);
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(f.Grade->currentColumn(), int(F::cMaterial));
    f.Grade->setCurrentCell(0, F::cDescricao);
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
    EXPECT_EQ(f.Grade->currentColumn(), int(F::cDescricao));
    f.edt_Data->SetDate(0);  // no entry date: manual
    ASSERT_FALSE(f.Importacao.Automatico);
    EXPECT_EQ(f.Grade->currentColumn(), int(F::cPisCofinsDe));
}

// The hint "* Preencher a Data de Entrada e Categoria..." stands while the entry date is empty or
// the category is none (a text that is not a whole number counts as none); the category's
// description is shown beside its code, and a code without category is refused with its message.
TEST_F(ImportacaoXml, TheHintAndTheCategorysNameFollowTheEntryDateAndTheCategory)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("cte300-rodoviario-icms12-01.xml"));
    Prepara(xml);
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    EXPECT_FALSE(f.lbPreenchimento->isHidden());
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
    EXPECT_FALSE(f.lbPreenchimento->isHidden()) << "no category yet";
    f.edt_CategoriaEntrada->SetText(QStringLiteral("dois"));
    f.edt_CategoriaEntradaExit();
    EXPECT_FALSE(f.lbPreenchimento->isHidden());
    EXPECT_EQ(f.lblCategoria->Caption(), QString());
    EXPECT_EQ(f.Grade->rowCount(), 0);
    dialogs.expectMessage(QStringLiteral("Categoria de entrada não cadastrada")).withType(mtError);
    f.edt_CategoriaEntrada->SetText(QStringLiteral("77"));
    f.edt_CategoriaEntradaExit();
    EXPECT_EQ(f.lblCategoria->Caption(), QString());
    EXPECT_EQ(f.Grade->rowCount(), 0);
    f.edt_CategoriaEntrada->SetText(QStringLiteral("2"));
    f.edt_CategoriaEntradaExit();
    EXPECT_EQ(f.lblCategoria->Caption(), QStringLiteral("Frete"));
    EXPECT_TRUE(f.lbPreenchimento->isHidden());
    EXPECT_EQ(f.Grade->rowCount(), 1);
    f.edt_Data->SetDate(0);
    EXPECT_FALSE(f.lbPreenchimento->isHidden());
    f.edt_Data->SetDate(QDateToDateTime(QDate::currentDate()));
    EXPECT_TRUE(f.lbPreenchimento->isHidden());
    f.edt_CategoriaEntrada->SetText(QString());
    f.edt_CategoriaEntradaExit();
    EXPECT_FALSE(f.lbPreenchimento->isHidden());
    EXPECT_EQ(f.lblCategoria->Caption(), QString());
    EXPECT_EQ(f.Grade->rowCount(), 1) << "the rows stay as mapped";
    // Saved so, it is refused with its reason, nothing written.
    const QString antes = Escritos();
    dialogs.expectMessage(QStringLiteral(" - Operação não realizada! Categoria de Entrada deve ser informada.")).withType(mtError);
    EXPECT_EQ(f.B_GravaClick(), 0);
    EXPECT_EQ(Escritos(), antes);
}

// The advance dialog: several of the supplier's open advances selected at once; none selected, or
// selections worth more than the invoice, refused; an advance not paid yet stops the walk after
// those before it; each taken once off the instalments, so that the titles still add up.
TEST_F(ImportacaoXml, TheAdvanceDialogTakesSeveralPaidAdvancesAtOnce)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-icmsst-ipi-desconto-interestadual-01.xml"));  // one duplicate of 879.68
    Prepara(xml);
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, origem, "
          "data_emissao, data_vencimento, valor, valor_pago, data_baixa) VALUES "
          "(900, 1, 10, 'ADT-1', 'A', DATE '2030-12-01', DATE '2030-12-01', 410.00, 410.00, DATE '2030-12-02'), "
          "(901, 1, 10, 'ADT-2', 'A', DATE '2030-12-03', DATE '2030-12-03', 300.00, 0, NULL), "
          "(902, 1, 10, 'ADT-3', 'A', DATE '2030-12-05', DATE '2030-12-05', 600.00, 600.00, DATE '2030-12-06')");
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    ASSERT_EQ(imp.Adiantamentos.size(), 3);
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 d(nullptr, imp);
    ASSERT_EQ(d.DBGrid1->rowCount(), 3);
    auto seleciona = [&](const QStringList &numeros) {
        d.DBGrid1->clearSelection();
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
            if (numeros.contains(d.DBGrid1->item(r, 1)->text()))
                d.DBGrid1->selectRow(r);
    };
    auto titulos = [&] {
        QStringList r;
        for (const TituloImportacao &t : imp.Titulos)
            r << QStringLiteral("%1 %2").arg(t.adiantamento).arg(t.valor.cents() / 100.0, 0, 'f', 2);
        return r.join(QStringLiteral(", "));
    };
    dialogs.expectMessage(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
    EXPECT_FALSE(d.btnAdicionaVencimentoClick());
    // 410.00 + 600.00 = 1,010.00 over 879.68.
    seleciona({QStringLiteral("ADT-1"), QStringLiteral("ADT-3")});
    dialogs.expectMessage(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total "
                                         "da nota!"));
    EXPECT_FALSE(d.btnAdicionaVencimentoClick());
    EXPECT_EQ(titulos(), QStringLiteral("0 879.68"));
    // ADT-1 is taken; ADT-2 is not paid yet and stops there.
    seleciona({QStringLiteral("ADT-1"), QStringLiteral("ADT-2")});
    dialogs.expectMessage(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (ADT-2) para poder inclui-lo "
                                         "nos Vencimentos desta Nota!"));
    EXPECT_FALSE(d.btnAdicionaVencimentoClick());
    EXPECT_EQ(titulos(), QStringLiteral("0 469.68, 900 410.00"));
    EXPECT_EQ(d.DBGrid1->rowCount(), 2) << "the advance taken leaves the list";
    // ADT-3 alone: what the invoice still owes, 469.68, of its 600.00.
    seleciona({QStringLiteral("ADT-3")});
    EXPECT_TRUE(d.btnAdicionaVencimentoClick());
    EXPECT_EQ(titulos(), QStringLiteral("900 410.00, 902 469.68"));
    EXPECT_EQ(d.DBGrid1->rowCount(), 1);
}

// The entry unit of a row on the import form: a conversion unit of the material, typed in any case,
// brings its factor; another is refused and the row keeps its unit; the item is entered in it.
TEST_F(ImportacaoXml, TheEntryUnitOfARowIsAConversionUnitOfItsMaterial)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));  // one item of 1 KG
    Prepara(xml);
    Local("INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida) VALUES ('CX') ON CONFLICT DO NOTHING");
    // The supplier's KG is a conversion unit too: the factor typed for the row is remembered for it.
    Local("INSERT INTO erp_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator) VALUES (1001, 'CX', 0.04), "
          "(1001, 'KG', 1)");
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    F f(nullptr, database.get());
    f.Carrega(xml, 1);
    DataDeHojeECategoria(f, "1");
    ASSERT_EQ(f.Grade->rowCount(), 1);
    EXPECT_EQ(f.Grade->item(0, F::cUnidadeMaterial)->text(), QStringLiteral("KG"));
    f.Grade->item(0, F::cUnidadeMaterial)->setText(QStringLiteral("cx"));
    EXPECT_EQ(f.Grade->item(0, F::cUnidadeMaterial)->text(), QStringLiteral("CX"));
    EXPECT_EQ(f.Grade->item(0, F::cFator)->text(), QStringLiteral("0,0400"));
    dialogs.expectMessage(QStringLiteral("Unidade de Medida não cadastrada para este material!"));
    f.Grade->item(0, F::cUnidadeMaterial)->setText(QStringLiteral("SC"));
    EXPECT_EQ(f.Grade->item(0, F::cUnidadeMaterial)->text(), QStringLiteral("CX"));
    PisCofinsParaVazios(f);  // its one row
    const qint64 nota = GravaComSucesso(f);
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT unidade_entrada FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("CX"));
    EXPECT_EQ(Local("SELECT fator::numeric(15,4)::text FROM erp_mat.conversao_unidade WHERE codigo_material = 1001 "
                    "AND unidade_medida_conversao = 'KG'").toString(),
              QStringLiteral("0.0400"));
}

// The invoices tab's "e&Doc" on an invoice entered without an electronic document of its own says
// so and opens nothing; "Exportar para Excel" writes the listed invoices to the spreadsheet chosen.
TEST_F(ImportacaoXml, TheInvoicesTabHandsOverToTheConsoleAndExportsItsGrid)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 1);
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    lista->AbreNota(nota);
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    dialogs.expectMessage(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    lista->findChild<TButton *>(QStringLiteral("BtneDoc"))->Click();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("notas.xlsx"));
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(QStringLiteral("Exportação do grid concluída."));
    lista->findChild<TButton *>(QStringLiteral("btn_ExportaExcelNotaEntrada"))->Click();
    EXPECT_TRUE(QFileInfo(arquivo).size() > 0);

    // Cancellation: answered No, nothing; Yes, the closed invoice reopened (its payables undone) and
    // cancelled. The company's own NF-e in production goes through the ERP issuer.
    ASSERT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString(),
              QStringLiteral("F"));
    auto *cancela = lista->findChild<TButton *>(QStringLiteral("b_cancela_nota"));
    lista->utiliza_nfe = lista->tipo_ambiente = lista->tipo_emissor = 1;
    Local(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, emitente) VALUES (77001, %1, 0)").arg(nota));
    dialogs.expectMessage(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor ERP."));
    cancela->Click();
    Local("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 77001");
    dialogs.expectMessage(QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), mrNo);
    cancela->Click();
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString(),
              QStringLiteral("F"));
    dialogs.expectMessage(QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), mrYes);
    cancela->Click();
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao || '|' || (SELECT count(*) FROM erp_fin.titulo_pagar t WHERE "
                                   "t.sequencial_nota_entrada = n.sequencial_nota_entrada) FROM erp_mat.nota_entrada n "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("C|0"));
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt(), nota);
    lista->Free();
}

// "&Imprimir Divergencias": the divergences the tax authority reported on the company's XML imported
// today, with the authority's text of each code (another day's and another company's left out),
// forty a page, previewed from the import form.
TEST_F(ImportacaoXml, TheDivergenceReportListsTodaysDivergencesOfTheCompany)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe400-ibscbs-ipi-01.xml"));
    Prepara(xml);
    Local("TRUNCATE erp_mat.divergencia_xml, erp_mat.divergencias_sefaz");
    Local("INSERT INTO erp_mat.divergencias_sefaz VALUES ('539', 'Duplicidade de NF-e, com diferença na Chave de Acesso')");
    Local("INSERT INTO erp_mat.divergencia_xml (data_importacao, usuario_importacao, chave_nfe, codigo_retorno_sefaz, codigo_empresa) "
          "SELECT current_date, 'ANA', lpad(n::text, 44, '4'), '539', 1 FROM generate_series(1, 41) n");
    Local("INSERT INTO erp_mat.divergencia_xml (data_importacao, usuario_importacao, chave_nfe, codigo_retorno_sefaz, codigo_empresa) "
          "VALUES (current_date - 1, 'ANA', 'ONTEM', '539', 1), (current_date, 'ANA', 'OUTRA', '539', 2)");
    const QList<DivergenciaXml> d = LeDivergenciasXml(database.get(), 1, QDate::currentDate());
    ASSERT_EQ(d.size(), 41);
    EXPECT_EQ(d[0].descricao, QStringLiteral("Duplicidade de NF-e, com diferença na Chave de Acesso"));
    EXPECT_EQ(d[0].chave, QStringLiteral("44444444444444444444444444444444444444444441"));
    TRelatorioDivergenciasXml r(QStringLiteral("Frigorífico Sul"), d, QStringLiteral("ANA"), QDateTime(QDate(2026, 1, 2), QTime(8, 30)));
    EXPECT_EQ(r.QuantidadePaginas(), 2);
    const QStringList p1 = r.TextosPagina(0), p2 = r.TextosPagina(1);
    EXPECT_EQ(p1[0], QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"));
    EXPECT_EQ(p1[1], QStringLiteral("Empresa: Frigorífico Sul"));
    EXPECT_EQ(p1.size(), 7 + 40 * 5 + 4);
    EXPECT_EQ(p2.size(), 7 + 1 * 5 + 4);
    EXPECT_EQ(p2.mid(7, 5), (QStringList{QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("539"),
                                         QStringLiteral("Duplicidade de NF-e, com diferença na Chave de Acesso"),
                                         QString(42, QLatin1Char('4')) + QStringLiteral("41"),
                                         QStringLiteral("ANA")}));
    EXPECT_EQ(p2.mid(p2.size() - 4), (QStringList{QStringLiteral("Sistemas Corporativos - ERP"), QStringLiteral("Usuário: ANA"),
                                                  QStringLiteral("Emissão: 02/01/2026 08:30:00"), QStringLiteral("2 de 2")}));
    // From the form: the preview opens.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
    f.Carrega(xml, 1);
    dialogs.expectModal<TF_Preview>(mrCancel);
    f.B_Novo->Click();
}

namespace {

using erp::test::pasta::CancelamentoAssinado;
using erp::test::pasta::NFeAssinadaPeloTeste;

void Grava(const QString &caminho, const QByteArray &xml)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
}

}  // namespace

// A protocol binds to its document by digVal, the authority's copy of the digest of the infNFe it
// authorised: the published NF-e's protocol (digVal = its signature's DigestValue) authorises it
// with the key query unreachable; the same protocol beside another NF-e of the issuer, or a
// typed digVal, is no protocol and the key query decides.
TEST_F(ImportacaoXml, AProtocolAuthorisesOnlyTheDocumentItsDigestIsOf)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    const auto cert = erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE", "60891033000109");
    QString outraChave;
    const QByteArray outra = NFeAssinadaPeloTeste(cert, bom, &outraChave);
    // The other NF-e with the published document's protocol: its key and digVal those of 44525.
    QByteArray protocoloAlheio = outra;
    {
        const QRegularExpression prot(QStringLiteral("<protNFe.*</protNFe>"), QRegularExpression::DotMatchesEverythingOption);
        const QString deBom = prot.match(QString::fromUtf8(bom)).captured(0);
        protocoloAlheio = QString::fromUtf8(outra).replace(prot, deBom).replace(
            QStringLiteral("35131060891033000109550010000445251634720505</chNFe>"), outraChave + QStringLiteral("</chNFe>")).toUtf8();
    }
    struct Caso {
        const char *nome;
        QByteArray xml;
        SituacaoAutorizacao situacao;
    };
    const Caso casos[] = {
        {"the published document and its protocol", bom, SituacaoAutorizacao::Autorizado},
        {"a document signed here, its protocol bound to it", outra, SituacaoAutorizacao::Autorizado},
        {"another document's digVal under this key", protocoloAlheio, SituacaoAutorizacao::SemProtocolo},
        {"a typed digVal", QByteArray(bom).replace("dndW1koiOiYKZkXf7cWtg5vfL2Y=</digVal>", "AAAA</digVal>"),
         SituacaoAutorizacao::SemProtocolo},
        {"no digVal", QByteArray(bom).replace("<digVal>dndW1koiOiYKZkXf7cWtg5vfL2Y=</digVal>", ""), SituacaoAutorizacao::SemProtocolo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SituacaoDoDocumento(LeXmlFornecedor(c.xml)), c.situacao);
    }
    // Bound: loaded without asking the authority (its query unreachable).
    Prepara(bom);
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
        .setValue(QStringLiteral("NFeDestinadas/Endereco"), QStringLiteral("http://127.0.0.1:9/"));
    TImportacaoXml imp(database.get());
    EXPECT_NO_THROW(imp.Carrega(bom, 1));
    EXPECT_TRUE(imp.Assinatura.valida) << imp.Assinatura.motivo.toStdString();
}

// A folder as a supplier's mail leaves it: an NF-e (44526) and, in a file of its own named after
// it, its cancellation; the NF-e 44525 with a protocol typed beside it (digVal "AAAA", a key the
// authority does not know); the same NF-e with its vNF edited after signing (51.69 to 516.90); and a
// file whose start tag of 100,000 attributes is hidden behind "<?x <!-- ?>". The company keeps the
// default of refusing what does not verify. None of them becomes an invoice or a payable, and the
// log names each file with its reason. (Its time is a benchmark's target, bench/incoming_xml.)
TEST_F(ImportacaoXml, AFolderOfDocumentsNotOwedWritesNoDebtAndNamesEachFileWithItsReason)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    const QString chaveBom = QStringLiteral("35131060891033000109550010000445251634720505");
    const auto cert = erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE", "60891033000109");
    Prepara(bom);
    Local("DELETE FROM erp_mat.parametro_materiais");
    isdm.DefineSituacaoPadrao(QString());
    // The company asks the key query: the authority knows 44525 not, and 44526 as cancelled.
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1)");
    isdm.DefineNota(chaveBom, QString());
    QTemporaryDir pasta;
    const QString chave = erp::test::pasta::EscrevePastaNaoDevida(pasta.path(), bom, cert);
    isdm.DefineNota(chave, QStringLiteral("CANCELADA"));
    // The NF-e 44526 is one the company would owe: signed, its protocol bound to it.
    {
        QFile f(pasta.filePath(QStringLiteral("a-nfe-44526.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const XmlFornecedor d = LeXmlFornecedor(f.readAll());
        EXPECT_EQ(SituacaoDoDocumento(d), SituacaoAutorizacao::Autorizado);
    }

    const QString antes = Escritos();
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    EXPECT_EQ(Escritos(), antes);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_pagar").toInt(), 0);
    QMap<QString, QString> motivos;
    for (const ResultadoArquivoXml &x : r) {
        EXPECT_EQ(x.nota, 0) << x.arquivo.toStdString();
        motivos.insert(QFileInfo(x.arquivo).fileName(), x.erro);
    }
    ASSERT_EQ(r.size(), 5);
    // The cancellation is taken first, whatever its name.
    EXPECT_EQ(QFileInfo(r[0].arquivo).fileName(), QStringLiteral("z-cancelamento-44526.xml"));
    EXPECT_TRUE(r[0].evento);
    const struct {
        const char *arquivo;
        QString motivo;
    } esperados[] = {
        {"z-cancelamento-44526.xml",
         QStringLiteral("Cancelamento do documento de chave de acesso %1 registrado (protocolo 135130000000002): o documento não é "
                        "devido e não será importado.").arg(chave)},
        {"a-nfe-44526.xml",
         QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (evento de cancelamento de "
                        "2013-10-20T10:00:00-03:00, protocolo 135130000000002); não é devido e não será importado.").arg(chave)},
        {"b-protocolo-digitado.xml",
         QStringLiteral("Atenção! O documento de chave de acesso %1 traz um protocolo que não é o da SEFAZ para este documento "
                        "(digVal \"AAAA\" não é o resumo do documento assinado) e a SEFAZ n").arg(chaveBom)},
        {"c-assinatura-editada.xml",
         QStringLiteral("Atenção! Assinatura digital do documento inválida: O documento foi alterado depois de assinado (o resumo "
                        "não confere). Importação não realizada.")},
        {"d-marcacao-oculta.xml",
         QStringLiteral("XML inválido na linha 1: um elemento com mais de 16 atributos, além do que os leiautes fiscais usam; o "
                        "documento não será lido.")},
    };
    const QString resumo = ResumoImportacaoArquivos(r);
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("0 arquivos importados, 1 evento de cancelamento registrado, 4 recusados.")))
        << resumo.toStdString();
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.arquivo);
        const QString motivo = motivos.value(QLatin1String(e.arquivo));
        EXPECT_TRUE(motivo.startsWith(e.motivo)) << motivo.toStdString();
        EXPECT_TRUE(resumo.contains(QLatin1String(e.arquivo) + QStringLiteral(": ") + e.motivo)) << resumo.toStdString();
    }
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.cancelamento_xml_fornecedor WHERE chave_acesso = '%1'").arg(chave))
                  .toInt(),
              1);
}

// A cancellation that arrives after its NF-e was imported: the invoice is named, open or closed,
// and the invoice list shows it cancelled by its issuer; the form import reads the event as the
// folder does. An event that does not pass the document's checks records nothing.
TEST_F(ImportacaoXml, ACancellationAfterItsNFeNamesTheInvoiceOnTheLogAndTheList)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    const auto cert = erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE", "60891033000109");
    QString chave;
    const QByteArray nfe = NFeAssinadaPeloTeste(cert, bom, &chave);
    Prepara(bom);
    Local("DELETE FROM erp_mat.parametro_materiais");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cancelamento.xml"));
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();

    // Events refused, nothing recorded: not registered by the authority, unsigned, another key.
    QByteArray semAssinatura = CancelamentoAssinado(cert, chave);
    semAssinatura.remove(semAssinatura.indexOf("<Signature"), semAssinatura.indexOf("</Signature>") + 12 - semAssinatura.indexOf("<Signature"));
    const struct {
        const char *nome;
        QByteArray xml;
        QString motivo;
    } recusados[] = {
        {"rejected by the authority", CancelamentoAssinado(cert, chave, "573"),
         QStringLiteral("Atenção! O evento de cancelamento da chave %1 não traz o registro da SEFAZ (573 - ").arg(chave)},
        {"unsigned", semAssinatura,
         QStringLiteral("Atenção! Assinatura digital do evento de cancelamento da chave %1 inválida: Documento sem assinatura "
                        "digital. Cancelamento não registrado.").arg(chave)},
        {"a key whose check digit is wrong", CancelamentoAssinado(cert, chave.left(43) + QChar(chave[43] == u'9' ? u'0' : u'9')),
         QStringLiteral("Atenção! Chave de acesso %1 do evento de cancelamento inválida: o dígito verificador")
             .arg(chave.left(43) + QChar(chave[43] == u'9' ? u'0' : u'9'))},
    };
    for (const auto &c : recusados) {
        SCOPED_TRACE(c.nome);
        Grava(arquivo, c.xml);
        const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, {arquivo});
        ASSERT_EQ(r.size(), 1);
        EXPECT_TRUE(r[0].erro.startsWith(c.motivo)) << r[0].erro.toStdString();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.cancelamento_xml_fornecedor").toInt(), 0);
    }

    // The NF-e imported and closed with its payable, then its cancellation read through the list's
    // "Importar Arquivo XML...": the closed invoice is named with its payables. The company asks the
    // key query, which holds the NF-e authorised, then cancelled.
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1)");
    isdm.DefineDocumento(nfe);
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, nfe, 1);
    isdm.DefineNota(chave, QStringLiteral("CANCELADA"));
    ASSERT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    Grava(arquivo, CancelamentoAssinado(cert, chave));
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    dialogs.expectFileDialog(arquivo);
    dialogs.expectMessage(QStringLiteral("cancelamento.xml: Cancelamento do documento de chave de acesso %1 registrado (protocolo "
                                         "135130000000002). ATENÇÃO: a Nota de Entrada %2 deste documento já está fechada, com "
                                         "seus títulos a pagar: o documento não é devido; cancele-a em Notas de Entrada.")
                              .arg(chave)
                              .arg(nota));
    lista->findChild<TButton *>(QStringLiteral("btnImportarArquivoXml"))->Click();
    lista->AbreNota(nota);
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString(),
              QStringLiteral("Fechada - cancelada pelo emitente"));

    // Reopened by a clerk: the folder's run says it is open, and the list still shows it.
    notaentrada::TFechamentoNota(database.get()).Reabre(nota);
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].erro, QStringLiteral("Cancelamento do documento de chave de acesso %1 registrado (protocolo 135130000000002). A "
                                        "Nota de Entrada %2 deste documento está aberta e foi marcada como cancelada pelo "
                                        "emitente: cancele-a em Notas de Entrada.")
                             .arg(chave)
                             .arg(nota));
    lista->AbreNota(nota);
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString(),
              QStringLiteral("Aberta - cancelada pelo emitente"));
    lista->Free();

    // And it is not closed again: a cancelled document books nothing.
    try {
        notaentrada::TFechamentoNota(database.get()).Fecha(nota);
        ADD_FAILURE() << "a document its issuer cancelled was closed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O documento de chave de acesso %1 foi cancelado pelo emitente (protocolo "
                                              "135130000000002): a Nota de Entrada não pode ser fechada; cancele-a.")
                                   .arg(chave));
    }
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString(),
              QStringLiteral("A"));
}

// The folder closes an open imported invoice only for its own import that stopped between writing
// and closing it (the kill is its own test); an invoice whose closing failed, or that a clerk
// reopened, stays open and the run says which it is.
TEST_F(ImportacaoXml, TheFolderClosesOnlyItsOwnInterruptedImportAndSaysWhichCaseAnOpenInvoiceIs)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    Prepara(xml);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nfe200-ipi-fci-01.xml"));
    Grava(arquivo, xml);
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    auto situacao = [&](qint64 nota) {
        return Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota)).toString();
    };

    // Its closing failed (the entry book refused by the database): left open with inconsistencies.
    Local("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'livro recusado'; END $$");
    Local("CREATE TRIGGER recusa_livro BEFORE INSERT ON erp_fis.livro_entrada FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 1);
    Local("DROP TRIGGER recusa_livro ON erp_fis.livro_entrada");
    ASSERT_FALSE(imp.Fechada);
    ASSERT_EQ(situacao(nota), QStringLiteral("A"));
    QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nota, 0);
    EXPECT_EQ(r[0].erro, QStringLiteral("Nota de Entrada %1 deste arquivo já foi importada e ficou aberta com inconsistências no "
                                        "fechamento: corrija-a e feche-a em Notas de Entrada.").arg(nota));
    EXPECT_EQ(situacao(nota), QStringLiteral("A"));

    // Written by another station that is closing it right now (its mark on the invoice and the
    // key held by its session): left to it, the file where it is; once that station is gone, an
    // interrupted import of this folder, closed now.
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET fechamento_importacao = 'P' WHERE sequencial_nota_entrada = %1").arg(nota));
    {
        QSqlDatabase estacao = erp::test::TestDatabase::instance().open(QStringLiteral("outra_estacao"));
        ASSERT_TRUE(estacao.isOpen());
        erp::test::execAll(estacao, QStringLiteral("SELECT pg_advisory_lock(hashtext('nota_entrada_xml_fechamento:' || "
                                                   "'35131060891033000109550010000445251634720505'))"));
        r = ImportaArquivosXml(database.get(), p, {arquivo});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].nota, 0);
        EXPECT_EQ(r[0].erro, QStringLiteral("Nota de Entrada %1 deste arquivo está sendo importada em outra estação agora; o arquivo "
                                            "fica onde está.").arg(nota));
        EXPECT_EQ(situacao(nota), QStringLiteral("A"));
        estacao.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
    r = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nota, nota);
    EXPECT_TRUE(r[0].fechada) << r[0].erro.toStdString();
    EXPECT_EQ(situacao(nota), QStringLiteral("F"));

    // Reopened by a clerk to correct: stays open.
    notaentrada::TFechamentoNota(database.get()).Reabre(nota);
    r = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nota, 0);
    EXPECT_EQ(r[0].erro, QStringLiteral("Nota de Entrada %1 deste arquivo já foi importada e fechada, e foi reaberta por um "
                                        "usuário: não é fechada pela importação; feche-a em Notas de Entrada.").arg(nota));
    EXPECT_EQ(situacao(nota), QStringLiteral("A"));
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

// An NF-e's insurance is shared over its items as its freight is, in the document itself (each
// item's prod/vSeg): nfe200-ipi-fci-01.xml with 3.00 of insurance on its one item (vNF and its
// duplicate 51.69 + 3.00 = 54.69), imported under the automatic rules with PIS/COFINS "50" at
// 1.65 % and 7.6 %. The item keeps its insurance, and the credit base is its cost: 49.23 + 3.00 =
// 52.23, PIS 1.65 % = 0.861795 -> 0.86, COFINS 7.6 % = 3.96948 -> 3.97; the book adds up to 54.69.
TEST_F(ImportacaoXml, AnItemsInsuranceIsPartOfItsCostAndOfItsPisCofinsCreditBase)
{
    PRECISA_AMOSTRAS();
    QByteArray xml = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    xml.replace(xml.indexOf("</vUnTrib>"), 10, "</vUnTrib><vSeg>3.00</vSeg>");
    xml.replace("<vSeg>0.00</vSeg>", "<vSeg>3.00</vSeg>").replace("<vNF>51.69</vNF>", "<vNF>54.69</vNF>");
    xml.replace("<vDup>51.69</vDup>", "<vDup>54.69</vDup>");
    Prepara(xml);
    Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 1");
    Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
          "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (81, 1, 'SP', 'RS', '1102', '000', 0)");
    Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria) VALUES (82, 1, '049')");
    Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
          "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (83, 1, '50', 1.65, 7.6)");
    TImportacaoXml imp(database.get());
    const qint64 nota = Importa(imp, xml, 1);
    ASSERT_TRUE(imp.Automatico);
    ASSERT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
    EXPECT_EQ(Local(QStringLiteral("SELECT valor_seguro::numeric(15,2) || '|' || base_calculo_pis::numeric(15,2) || '|' || "
                                   "valor_pis_nfe::numeric(15,2) || '|' || base_calculo_cofins::numeric(15,2) || '|' || "
                                   "valor_cofins_nfe::numeric(15,2) FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("3.00|52.23|0.86|52.23|3.97"));
    EXPECT_EQ(Local(QStringLiteral("SELECT sum(valor_contabil)::numeric(15,2)::text FROM erp_fis.livro_entrada "
                                   "WHERE sequencial_nota_entrada = %1").arg(nota))
                  .toString(),
              QStringLiteral("54.69"));
}

// NF-e and CT-e are UTF-8 (MOC 7.0, rejection 402). The demo NF-e written in UTF-16, a comment
// holding a quote before a start tag of 100,000 attributes: read as UTF-8 bytes, the comment's
// opening is not seen and its quote hides the tag from the scan, which the parser, decoding UTF-16,
// then takes for what it is. Refused before any parse, with or without its byte-order mark, and the
// same text in UTF-8 declaring UTF-16; each file named with its reason, nothing written.
TEST_F(ImportacaoXml, ADocumentInAnotherEncodingThanUtf8IsRefusedBeforeItIsParsed)
{
    QFile demo(QStringLiteral(ERP_DEMO_XML_DIR "/nfe400-embalagens-paulista-01.xml"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QByteArray atributos;
    for (int n = 0; n < 100000; ++n)
        atributos += " a" + QByteArray::number(n) + "=\"1\"";
    const QByteArray utf8 = demo.readAll().replace("<vNF>", "<!-- \" --><vNF" + atributos + ">");
    ASSERT_TRUE(utf8.contains("encoding=\"UTF-8\""));
    const QByteArray declaradoUtf16 = QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
    QByteArray utf16le;
    for (const QChar c : QString::fromUtf8(declaradoUtf16)) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
    }
    const QString fim = QStringLiteral("; NF-e e CT-e são gravados em UTF-8 (rejeição 402) e o documento não será lido.");
    const struct {
        const char *arquivo;
        QByteArray xml;
        QString recusa;
    } casos[] = {
        {"a-utf16-com-marca.xml", "\xFF\xFE" + utf16le,
         QStringLiteral("O arquivo XML está codificado em UTF-16 (marca de início UTF-16LE)") + fim},
        {"b-utf16-sem-marca.xml", utf16le,
         QStringLiteral("O arquivo XML contém um byte nulo na linha 1 (texto em UTF-16 ou UTF-32 sem marca de início?)") + fim},
        {"c-utf8-declarado-utf16.xml", declaradoUtf16, QStringLiteral("A declaração do XML indica a codificação \"UTF-16\"") + fim},
    };
    QTemporaryDir pasta;
    for (const auto &c : casos)
        Grava(pasta.filePath(QLatin1String(c.arquivo)), c.xml);
    const QString antes = Escritos();
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    ASSERT_EQ(r.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(casos[i].arquivo);
        EXPECT_EQ(QFileInfo(r[i].arquivo).fileName(), QLatin1String(casos[i].arquivo));
        EXPECT_EQ(r[i].nota, 0);
        EXPECT_EQ(r[i].erro, casos[i].recusa);
        // The form's load refuses it the same way.
        TImportacaoXml imp(database.get());
        try {
            imp.Carrega(casos[i].xml, 1);
            ADD_FAILURE() << "loaded";
        } catch (const EImportacaoXml &e) {
            EXPECT_EQ(e.Message(), casos[i].recusa);
        }
    }
    EXPECT_EQ(Escritos(), antes);
}

// A signed cancellation whose root comes after a comment of 5 KB, in a folder where its NF-e's file
// sorts first: known as an event by its root element, it is recorded before the NF-e is met, which
// is then refused with nothing written. The summary counts it as recorded, not refused; the next run
// over the same folder counts it as recorded before and does not list it again.
TEST_F(ImportacaoXml, AnEventFileIsKnownByItsRootAndCountedAsRecordedOnce)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    const auto cert = erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE");
    QString chave;
    const QByteArray nfe = NFeAssinadaPeloTeste(cert, bom, &chave);
    Prepara(bom);
    QTemporaryDir pasta;
    Grava(pasta.filePath(QStringLiteral("a-nfe-44526.xml")), nfe);
    Grava(pasta.filePath(QStringLiteral("b-cancelamento-44526.xml")),
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + QByteArray(5 * 1024, 'x') + " -->\n" +
              CancelamentoAssinado(cert, chave));
    // The company asks the key query, which gives the key as cancelled: the event is confirmed.
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1)");
    isdm.DefineNota(chave, QStringLiteral("CANCELADA"));
    ParametrosImportacaoArquivos p;
    p.empresa = 1;
    p.categoriaNFe = 1;
    p.entrada = QDate::currentDate();
    const QString registrado = QStringLiteral("Cancelamento do documento de chave de acesso %1 registrado (protocolo "
                                              "135130000000002): o documento não é devido e não será importado.")
                                   .arg(chave);
    const QString recusada = QStringLiteral("Atenção! O documento de chave de acesso %1 está cancelado (evento de cancelamento de "
                                            "2013-10-20T10:00:00-03:00, protocolo 135130000000002); não é devido e não será "
                                            "importado.")
                                 .arg(chave);

    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(QFileInfo(r[0].arquivo).fileName(), QStringLiteral("b-cancelamento-44526.xml"));
    EXPECT_TRUE(r[0].evento && r[0].registrado && !r[0].jaRegistrado);
    EXPECT_EQ(r[0].erro, registrado);
    EXPECT_EQ(r[1].nota, 0);
    EXPECT_EQ(r[1].erro, recusada);
    EXPECT_EQ(Local("SELECT (SELECT count(*) FROM erp_mat.nota_entrada) || '/' || (SELECT count(*) FROM erp_fin.titulo_pagar)")
                  .toString(),
              QStringLiteral("0/0"));
    EXPECT_EQ(ResumoImportacaoArquivos(r),
              QStringLiteral("0 arquivos importados, 1 evento de cancelamento registrado, 1 recusado.\n"
                             "b-cancelamento-44526.xml: ") + registrado + QStringLiteral("\na-nfe-44526.xml: ") + recusada);

    const QList<ResultadoArquivoXml> outra = ImportaArquivosXml(database.get(), p, ArquivosXmlDaPasta(pasta.path()));
    ASSERT_EQ(outra.size(), 2);
    EXPECT_TRUE(outra[0].evento && outra[0].registrado && outra[0].jaRegistrado);
    EXPECT_EQ(outra[0].erro, QString());
    EXPECT_EQ(ResumoImportacaoArquivos(outra),
              QStringLiteral("0 arquivos importados, 1 evento já registrado antes, 1 recusado.\na-nfe-44526.xml: ") + recusada);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.cancelamento_xml_fornecedor").toInt(), 1);
}

// An NF-e imported on one station (a process with a session of its own) and its cancellation read on
// another while that import closes the invoice (held inside its closing, past the closing's check of
// recorded cancellations, by a pause on the entry book): the event waits for the key the import holds
// and then names the invoice as closed, with its payables, as it is; never "open and marked
// cancelled" beside an invoice the closing then closes.
TEST_F(ImportacaoXml, AnNFeAndItsCancellationFromTwoSessionsAtOnceAgreeOnTheInvoice)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    const auto cert = erp::test::assinatura::NovoCertificado("EMITENTE DE TESTE");
    QString chave;
    const QByteArray nfe = NFeAssinadaPeloTeste(cert, bom, &chave);
    Prepara(bom);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("nfe-44526.xml"));
    Grava(arquivo, nfe);
    Local("CREATE OR REPLACE FUNCTION public.pausa_livro_teste() RETURNS trigger LANGUAGE plpgsql AS "
          "$$ BEGIN PERFORM pg_sleep(3); RETURN NULL; END $$");
    Local("CREATE TRIGGER pausa_livro_teste BEFORE INSERT ON erp_fis.livro_entrada FOR EACH STATEMENT "
          "EXECUTE FUNCTION public.pausa_livro_teste()");
    const auto remove = qScopeGuard([this] {
        Local("DROP TRIGGER IF EXISTS pausa_livro_teste ON erp_fis.livro_entrada");
        Local("DROP FUNCTION IF EXISTS public.pausa_livro_teste()");
    });

    erp::test::TestDatabase &t = erp::test::TestDatabase::instance();
    QProcess processo;
    processo.start(QStringLiteral(IMPORTACAO_XML_PROCESSO),
                   {t.host(), QString::number(t.port()), t.superUser(), t.name(), arquivo, QStringLiteral("1")});
    QString linhas;
    for (int i = 0; i < 600 && !linhas.contains(QLatin1String("FECHAMENTO")) && !linhas.contains(QLatin1String("ERRO")); ++i) {
        processo.waitForReadyRead(100);
        linhas += QString::fromUtf8(processo.readAll());
    }
    ASSERT_TRUE(linhas.contains(QLatin1String("FECHAMENTO"))) << linhas.toStdString()
                                                              << processo.readAllStandardError().toStdString();
    processo.write("\n");
    processo.waitForBytesWritten(1000);
    // The other station is inside its closing, at the entry book.
    bool pausado = false;
    for (int i = 0; i < 100 && !pausado; ++i) {
        pausado = Local("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' AND pid <> pg_backend_pid()").toInt() > 0;
        if (!pausado)
            QThread::msleep(100);
    }
    ASSERT_TRUE(pausado);

    const CancelamentoXml c = RegistraCancelamentoXml(database.get(), 1, LeArvoreXml(CancelamentoAssinado(cert, chave)));
    ASSERT_TRUE(processo.waitForFinished(30000));
    linhas += QString::fromUtf8(processo.readAll());
    ASSERT_TRUE(linhas.contains(QLatin1String("NOTA "))) << linhas.toStdString();
    const qint64 nota = Local(QStringLiteral("SELECT sequencial_nota_entrada FROM erp_mat.nota_entrada WHERE chave_acesso = '%1'")
                                  .arg(chave))
                            .toLongLong();
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao || '|' || (SELECT count(*) FROM erp_fin.titulo_pagar WHERE "
                                   "sequencial_nota_entrada = %1) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                        .arg(nota))
                  .toString(),
              QStringLiteral("F|1"));
    EXPECT_EQ(c.nota, nota);
    EXPECT_TRUE(c.fechada);
    // The company asks no key query here, so the event is only informed; it still waits for the key
    // and names the invoice closed.
    EXPECT_EQ(c.mensagem, QStringLiteral("Cancelamento informado, não conferido, do documento de chave de acesso %1 (protocolo "
                                         "135130000000002 do arquivo; a empresa não consulta as chaves de acesso na SEFAZ). "
                                         "ATENÇÃO: a Nota de Entrada %2 deste documento já está fechada: confira o cancelamento "
                                         "com a SEFAZ antes de desfazê-la.")
                             .arg(chave)
                             .arg(nota));
}

// The purchase orders an imported invoice delivers: with no day of settling at the closing, or an
// entry date before that day, they are settled by the import itself (the order item of 1 unit
// received before the closing starts); from that day on, only linked by the import and settled by the
// closing. Either way the unit is received once, the conference of the invoice finds no quantity
// beyond the order's balance (what the invoice itself received counted as still its to deliver), and
// reopening takes it back.
TEST_F(ImportacaoXml, ThePurchaseOrdersAreSettledAtTheImportBeforeTheDayTheClosingSettlesThem)
{
    PRECISA_AMOSTRAS();
    const QByteArray xml = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));  // one item of 1 PC, material 1001
    const struct {
        const char *nome;
        const char *inicio;  // inicio_baixa_oc_fechamento
        const char *naImportacao;
    } casos[] = {
        {"no day set", "NULL", "1.0000"},
        {"the entry date before the day", "current_date + 1", "1.0000"},
        {"the entry date on the day", "current_date", "0.0000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Local("TRUNCATE erp_mat.ordem_compra, erp_mat.ordem_compra_entregue, erp_mat.item_compra, "
              "erp_mat.entrega_ordem_compra_nota, erp_mat.nota_entrada_divergencia");
        Prepara(xml);
        Local(QStringLiteral("UPDATE erp.config_erp SET inicio_baixa_oc_fechamento = %1").arg(QLatin1String(c.inicio)));
        Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, codigo_empresa, codigo_fornecedor, enviada, "
              "aprovado, numero_ordem) VALUES (15, 2023, 1, 10, 1, 'S', 'OC-15')");
        Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material, quantidade, "
              "quantidade_recebida, valor_unitario, valor_total) VALUES (1, 15, 2023, 1001, 1, 0, 49.23, 49.23)");
        const QString recebido = QStringLiteral("SELECT quantidade_recebida::text FROM erp_mat.item_compra WHERE id_item_compra = 1");
        TImportacaoXml imp(database.get());
        imp.Carrega(xml, 1);
        imp.MapeiaCategoria(1, QDate::currentDate());
        for (LinhaImportacao &l : imp.Linhas)
            if (l.pisCofinsPara.isEmpty())
                l.pisCofinsPara = QStringLiteral("70");
        imp.OrdensCompra = {QStringLiteral("2023/15")};
        QString naImportacao, divergencias;
        imp.AntesDaEtapa = [&](const QString &etapa) {
            if (etapa != QLatin1String("Fechamento"))
                return;
            naImportacao = Local(recebido).toString();
            // The conference of the written invoice against its order, as the editor runs it.
            Local("SELECT erp_mat.pkg_nota_entrada__validar_nota(max(sequencial_nota_entrada)) FROM erp_mat.nota_entrada");
            divergencias = Local("SELECT count(*) FROM erp_mat.nota_entrada_divergencia WHERE descricao LIKE 'Quantidade%'")
                               .toString();
            Local("DELETE FROM erp_mat.nota_entrada_divergencia");  // the prices are not this test's
        };
        const qint64 nota = imp.Importa(QDate::currentDate());
        EXPECT_EQ(naImportacao, QLatin1String(c.naImportacao));
        EXPECT_EQ(divergencias, QStringLiteral("0"));
        ASSERT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
        EXPECT_EQ(Local(recebido).toString(), QStringLiteral("1.0000"));
        EXPECT_EQ(Local("SELECT count(*) || '|' || sum(quantidade)::text FROM erp_mat.entrega_ordem_compra_nota").toString(),
                  QStringLiteral("1|1.0000"));
        notaentrada::TFechamentoNota(database.get()).Reabre(nota);
        EXPECT_EQ(Local(recebido).toString(), QStringLiteral("0.0000"));
    }

    // Settled by its import and left open by a closing that failed (the entry book refused by the
    // database): the order unlinked from the open invoice gets its unit back.
    Limpa();
    Local("TRUNCATE erp_mat.ordem_compra, erp_mat.ordem_compra_entregue, erp_mat.item_compra, erp_mat.entrega_ordem_compra_nota");
    Prepara(xml);
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, codigo_empresa, codigo_fornecedor, enviada, "
          "aprovado, numero_ordem) VALUES (15, 2023, 1, 10, 1, 'S', 'OC-15')");
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, numero_ordem_compra, ano_ordem_compra, codigo_material, quantidade, "
          "quantidade_recebida, valor_unitario, valor_total) VALUES (1, 15, 2023, 1001, 1, 0, 49.23, 49.23)");
    Local("CREATE OR REPLACE FUNCTION pg_temp.recusa_livro_oc() RETURNS trigger LANGUAGE plpgsql AS "
          "$$ BEGIN RAISE EXCEPTION 'livro recusado'; END $$");
    Local("CREATE TRIGGER recusa_livro BEFORE INSERT ON erp_fis.livro_entrada FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_livro_oc()");
    TImportacaoXml imp(database.get());
    imp.Carrega(xml, 1);
    imp.MapeiaCategoria(1, QDate::currentDate());
    for (LinhaImportacao &l : imp.Linhas)
        if (l.pisCofinsPara.isEmpty())
            l.pisCofinsPara = QStringLiteral("70");
    imp.OrdensCompra = {QStringLiteral("2023/15")};
    const qint64 aberta = imp.Importa(QDate::currentDate());
    Local("DROP TRIGGER recusa_livro ON erp_fis.livro_entrada");
    ASSERT_FALSE(imp.Fechada);
    EXPECT_EQ(Local("SELECT quantidade_recebida::text FROM erp_mat.item_compra").toString(), QStringLiteral("1.0000"));
    notaentrada::DesvinculaOrdemCompra(database.get(), aberta, 2023, 15);
    EXPECT_EQ(Local("SELECT quantidade_recebida::text || '|' || (SELECT count(*) FROM erp_mat.entrega_ordem_compra_nota) || '|' || "
                    "(SELECT count(*) FROM erp_mat.ordem_compra_entregue) FROM erp_mat.item_compra").toString(),
              QStringLiteral("0.0000|0|0"));
    // Linked and settled again as its import did, then cancelled from the list while open: the unit
    // is given back with the cancellation.
    Local(QStringLiteral("INSERT INTO erp_mat.ordem_compra_entregue (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra) "
                         "VALUES (%1, 15, 2023)").arg(aberta));
    Local(QStringLiteral("SELECT erp_mat.pkg_nota_entrada__atualizaordemcompra(%1)").arg(aberta));
    ASSERT_EQ(Local("SELECT quantidade_recebida::text FROM erp_mat.item_compra").toString(), QStringLiteral("1.0000"));
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    RegistraImportacaoXmlNotaEntrada();
    auto *lista = new TF_Nota_Entrada_Novo(nullptr);
    lista->AbreNota(aberta);
    ASSERT_EQ(lista->Q_Nota_Entrada.RecordCount(), 1);
    dialogs.expectMessage(QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), mrYes);
    lista->findChild<TButton *>(QStringLiteral("b_cancela_nota"))->Click();
    EXPECT_EQ(Local(QStringLiteral("SELECT n.situacao || '|' || i.quantidade_recebida::text FROM erp_mat.nota_entrada n, "
                                   "erp_mat.item_compra i WHERE n.sequencial_nota_entrada = %1").arg(aberta))
                  .toString(),
              QStringLiteral("C|0.0000"));
    lista->Free();
}

// The PIS/COFINS credit of an item is worked on what it cost the company (Leis 10.637/2002 and
// 10.833/2003 art. 3º; RIR/2018 art. 301 §1º), not on the base of the supplier's own debit:
// nfe200-ipi-fci-01.xml with 5.00 of discount and 2.00 of freight on its item (vNF 51.69 - 5.00 +
// 2.00 = 48.69), the supplier's PIS and COFINS still on its vBC of 49.23. The cost is 49.23 - 5.00 +
// 2.00 = 46.23. Mapped by hand to "50" (the supplier's 0.65 % and 3 %): PIS 0.300495 -> 0.30, COFINS
// 1.3869 -> 1.39; under the rules (1.65 % and 7.6 %): PIS 0.762795 -> 0.76, COFINS 3.51348 -> 3.51.
TEST_F(ImportacaoXml, ThePisCofinsCreditBaseIsTheItemsCostInEitherMode)
{
    PRECISA_AMOSTRAS();
    QByteArray xml = Arquivo(QStringLiteral("nfe200-ipi-fci-01.xml"));
    xml.replace(xml.indexOf("</vUnTrib>"), 10, "</vUnTrib><vFrete>2.00</vFrete><vDesc>5.00</vDesc>");
    xml.replace("<vFrete>0.00</vFrete>", "<vFrete>2.00</vFrete>").replace("<vDesc>0.00</vDesc>", "<vDesc>5.00</vDesc>");
    xml.replace("<vNF>51.69</vNF>", "<vNF>48.69</vNF>").replace("<vDup>51.69</vDup>", "<vDup>48.69</vDup>");
    ASSERT_TRUE(xml.contains("<vBC>49.23</vBC><pPIS>0.65</pPIS><vPIS>0.32</vPIS>"));
    const struct {
        const char *nome;
        bool automatico;
        const char *esperado;  // base PIS | PIS | base COFINS | COFINS
    } casos[] = {
        {"mapped by hand", false, "46.23|0.30|46.23|1.39"},
        {"under the rules", true, "46.23|0.76|46.23|3.51"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Prepara(xml);
        Local("UPDATE erp_mat.depara_st_pis_cofins SET codigo_st_pis_cofins_para = '50'");
        if (c.automatico) {
            Local("UPDATE erp.config_erp SET inicio_imposto_entrada_auto = current_date - 1");
            Local("INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, "
                  "uf_destino, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota) VALUES (91, 1, 'SP', 'RS', '1102', "
                  "'000', 0)");
            Local("INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, "
                  "codigo_situacao_tributaria) VALUES (92, 1, '049')");
            Local("INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, "
                  "codigo_situacao_tributaria, aliquota_pis, aliquota_cofins) VALUES (93, 1, '50', 1.65, 7.6)");
        }
        TImportacaoXml imp(database.get());
        const qint64 nota = Importa(imp, xml, 1);
        ASSERT_EQ(imp.Automatico, c.automatico);
        ASSERT_TRUE(imp.Fechada) << imp.ErroFechamento.toStdString();
        EXPECT_EQ(Local(QStringLiteral("SELECT base_calculo_pis::numeric(15,2) || '|' || valor_pis_nfe::numeric(15,2) || '|' || "
                                       "base_calculo_cofins::numeric(15,2) || '|' || valor_cofins_nfe::numeric(15,2) "
                                       "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = %1")
                            .arg(nota))
                      .toString(),
                  QLatin1String(c.esperado));
    }
}

// A CT-e whose service is ten times its components (cte300-multimodal-4comp-01.xml: four components
// of 11,807.75 in all; vTPrest and vRec raised to 118,077.50): the authority does not refuse it, and
// the import does not book it unseen. The form says both figures; the folder run writes it, holds it
// open and says why; the next run over the folder counts it as kept open, not refused.
TEST_F(ImportacaoXml, ACTeWhoseServiceIsNotItsComponentsIsHeldOpenNamingBothFigures)
{
    PRECISA_AMOSTRAS();
    const QByteArray publicado = Arquivo(QStringLiteral("cte300-multimodal-4comp-01.xml"));
    Prepara(publicado);
    const QByteArray xml = ChaveRefeita(QByteArray(publicado)
                                            .replace("<vTPrest>11807.75</vTPrest>", "<vTPrest>118077.50</vTPrest>")
                                            .replace("<vRec>11807.75</vRec>", "<vRec>118077.50</vRec>"));
    ASSERT_NE(xml, ChaveRefeita(publicado));
    const QString chave = LeXmlFornecedor(xml).cte.chaveAcesso;
    isdm.DefineDocumento(xml);
    const QString totais = QStringLiteral("Os totais do documento de chave de acesso %1 não conferem com suas partes: Valor total da "
                                          "prestação (vTPrest): o documento declara 118077.50, a soma dá 11807.75.")
                               .arg(chave);
    {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo f(nullptr, database.get());
        f.Carrega(xml, 1);
        EXPECT_TRUE(f.L_Autorizacao->Caption().endsWith(QStringLiteral(" ATENÇÃO! ") + totais +
                                                         QStringLiteral(" A Nota de Entrada ficará aberta.")))
            << f.L_Autorizacao->Caption().toStdString();
    }

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cte-multimodal.xml"));
    Grava(arquivo, xml);
    const ParametrosImportacaoArquivos p{1, 1, 2, QDate::currentDate()};
    const QList<ResultadoArquivoXml> r = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(r.size(), 1);
    ASSERT_GT(r[0].nota, 0) << r[0].erro.toStdString();
    EXPECT_FALSE(r[0].fechada);
    EXPECT_TRUE(r[0].erro.contains(QStringLiteral("Nota de Entrada %1 gravada e não fechada: ").arg(r[0].nota) + totais +
                                   QStringLiteral(" A Nota de Entrada fica aberta; confira o documento antes de fechá-la.")))
        << r[0].erro.toStdString();
    EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(r[0].nota))
                  .toString(),
              QStringLiteral("A"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.livro_entrada").toInt(), 0);

    const QList<ResultadoArquivoXml> outra = ImportaArquivosXml(database.get(), p, {arquivo});
    ASSERT_EQ(outra.size(), 1);
    EXPECT_TRUE(outra[0].mantidaAberta);
    EXPECT_EQ(outra[0].notaAberta, r[0].nota);
    EXPECT_EQ(ResumoImportacaoArquivos(outra),
              QStringLiteral("0 arquivos importados, 1 nota já gravada mantida aberta, 0 recusados.\ncte-multimodal.xml: Nota de "
                             "Entrada %1 deste arquivo já foi importada e ficou aberta com inconsistências no fechamento: corrija-a e "
                             "feche-a em Notas de Entrada.")
                  .arg(r[0].nota));

    // An amount to receive above the service is what the authority refuses (the CT-e's rejection
    // 531): refused, nothing written.
    const QByteArray aReceber = ChaveRefeita(QByteArray(publicado).replace("<vRec>11807.75</vRec>", "<vRec>11807.76</vRec>"));
    const QString antes = Escritos();
    TImportacaoXml imp(database.get());
    try {
        imp.Carrega(aReceber, 1);
        ADD_FAILURE() << "loaded";
    } catch (const EImportacaoXml &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Os totais do documento de chave de acesso %1 não conferem com suas partes: Valor "
                                              "a receber (vRec): o documento declara 11807.76, maior que o valor total da prestação "
                                              "(vTPrest) de 11807.75 (rejeição 531 da SEFAZ para o CT-e). Importação não realizada.")
                                   .arg(LeXmlFornecedor(aReceber).cte.chaveAcesso));
    }
    EXPECT_EQ(Escritos(), antes);
}
