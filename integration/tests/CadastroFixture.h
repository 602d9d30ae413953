#pragma once
// Registry-query fixture: company 1 as the session company, its electronic-document service
// on the fake, replies of the taxpayer registry as the service gives them.
#include "IntegracaoFixture.h"

#include <QString>

class CadastroTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        erp::test::sql("DELETE FROM erp.cache_cadastro");
        erp::test::sql("DELETE FROM erp_nfe.parametros");
        erp::test::sql("DELETE FROM erp_fin.cidade");
        erp::test::sql("DELETE FROM erp_fin.cep");
        erp::test::sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES "
                       "(1, 'Frigorífico Teste', '11222333000181') ON CONFLICT (codigo_empresa) DO NOTHING");
        erp::test::sql("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, "
                       "edoc_usuario, edoc_senha) VALUES (1, 'http://127.0.0.1', " + QString::number(fake->port())
                       + ", 'grupo&1', 'edoc', 'Edoc-Pw9')");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }

    static QString Infcad(const QString &ie, const QString &csit, const QString &nome,
                          const QString &ender = QStringLiteral(
                              "<ender><xLgr>Rua das Ac&#225;cias</xLgr><nro>100</nro><xCpl>Sala 2</xCpl>"
                              "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>S&#227;o Paulo</xMun>"
                              "<CEP>01.310-100</CEP></ender>"))
    {
        return "<infCad><IE>" + ie + "</IE><CNPJ>33000167000101</CNPJ><UF>SP</UF><cSit>" + csit + "</cSit>"
               "<xNome>" + nome + "</xNome><xFant>Fantasia</xFant><xRegApur>NORMAL</xRegApur>"
               "<CNAE>1011201</CNAE>" + ender + "</infCad>";
    }
    static QByteArray Resposta(const QString &cstat, const QString &infcads,
                               const QString &motivo = QStringLiteral("Consulta cadastro com uma ocorrência"))
    {
        return ("<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons>"
                "<verAplic>SP_NFE</verAplic><cStat>" + cstat + "</cStat><xMotivo>" + motivo + "</xMotivo>"
                "<UF>SP</UF><CNPJ>33000167000101</CNPJ>" + infcads + "</infCons></retConsCad>").toUtf8();
    }
};
