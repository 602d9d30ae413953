// The NF-e TX2 text on the demo database: the two demo invoices of load list 8006 (ICMS
// substitution with IPI; interstate to a final consumer with DIFAL) compared byte for byte with
// the expected documents, the access key's check digit computed here on its own, the line grammar
// of the tag writer, and the rules that change the text for other invoices.
#include "DataBaseFixture.h"
#include "EsquemaTX2.h"
#include "U_NFe.h"
#include "U_TX2.h"

#include "Exceptions.h"
#include "TQuery.h"

#include <QDir>
#include <QFile>

using namespace edoc;

namespace {

QByteArray Esperado(const QString &nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// The check digit of an access key's first 43 digits: modulo 11, weights 2 to 9 from the right.
QChar DigitoChave(const QString &chave43)
{
    int soma = 0, peso = 2;
    for (int i = chave43.size() - 1; i >= 0; --i) {
        soma += chave43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EAbort &) {
        return QStringLiteral("<abort>");
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<nenhum erro>");
}

// The value of a field line, null when the field is not written.
QString Campo(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QString();
}
bool Tem(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + QLatin1Char('=')))
            return true;
    return false;
}

class NFeTX2Test : public DataBaseTest {
protected:
    void SetUp() override
    {
        erp::test::carregaDemoUmaVez();
        DataBaseTest::SetUp();
        // Every change of a test is undone when it ends (TearDown rolls back).
        Local("BEGIN");
        // Fixed dates, and the keys that follow from them.
        Local("UPDATE erp_nfe.nota_fiscal SET data_emissao = '2026-03-10 08:00', data_saida_entrada = '2026-03-10 08:30' "
              "WHERE id_nota_fiscal IN (8006001, 8006002)");
        Local("UPDATE erp_nfe.nota_fiscal n SET chave_acesso = erp_nfe.chave_acesso_nfe('RS', n.data_emissao, '11222333000181', '55', "
              "n.serie, n.numero_documento, n.forma_emissao, n.senha_chave_acesso::bigint) WHERE id_nota_fiscal IN (8006001, 8006002)");
        Local("UPDATE erp_nfe.duplicata SET data_vencimento = CASE WHEN id_nota_fiscal = 8006002 THEN DATE '2026-03-10' "
              "ELSE DATE '2026-03-10' + 30 * numero_parcela END");
    }

    // Every text written is judged by the schema and the authority's rules, unless the case writes
    // data the layout has no place for on purpose (`esquema` false). A test that changes stored
    // values one at a time to see how their fields are written (a tax situation, a direction, a
    // series) leaves the rest of the document as it was, so its totals, CFOP or key may no longer
    // agree with what was changed: it asks for the schema alone (SoEsquema).
    TNFe Escreve(int id, TContextoNFe ctx = {}, bool esquema = true)
    {
        if (ctx.ambiente.isEmpty())
            ctx.ambiente = QStringLiteral("Homologação");
        TNFe nfe;
        nfe.id_nota = id;
        TEscritorNFe(ctx).gerarNFeTX2(nfe);
        if (esquema && m_regras) {
            edoc::teste::ConfereEsquema(nfe.NFe);
        } else if (esquema && !edoc::teste::PastaEsquemas().isEmpty()) {
            const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, nfe.NFe);
            EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
        }
        return nfe;
    }
    void SoEsquema() { m_regras = false; }

private:
    bool m_regras = true;
};

}  // namespace

TEST(TextoTX2, TheStoredBytesAreTheLinesJoinedByCrLfInUtf8)
{
    struct Caso {
        QStringList linhas;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {{}, ""},
        {{QString()}, ""},
        {{QStringLiteral("INCLUIR"), QString(), QStringLiteral("SALVAR")}, "INCLUIR\r\n\r\nSALVAR"},
        {{QStringLiteral("XPROD_I04=Coração"), QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA")},
         "XPROD_I04=Cora\xc3\xa7\xc3\xa3o\r\nAssunto=NOTA FISCAL ELETR\xc3\x94NICA"},
        {{QStringLiteral("X=\u20ac"), QString::fromUtf8("Y=\xf0\x9f\x90\x82")}, "X=\xe2\x82\xac\r\nY=\xf0\x9f\x90\x82"},
        // ASCII lines of eight units and more, and lines whose first other character comes after
        // eight or sixteen of them (in a second or third step of eight, or in the last units)
        {{QStringLiteral("CPROD_I0"), QStringLiteral("CPROD_I02=20101"), QStringLiteral("XPROD_I04=Picanha & <Maturatta> fatiada")},
         "CPROD_I0\r\nCPROD_I02=20101\r\nXPROD_I04=Picanha & <Maturatta> fatiada"},
        {{QStringLiteral("XPROD_I04=Maminha"), QString::fromUtf8("INFADPROD_V01=Lote 12 \xf0\x9f\x90\x82"), QStringLiteral("XNOME=José")},
         "XPROD_I04=Maminha\r\nINFADPROD_V01=Lote 12 \xf0\x9f\x90\x82\r\nXNOME=Jos\xc3\xa9"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(TextoTX2Utf8(c.linhas), c.bytes);
    }
    // A broken surrogate at the end of a line is encoded as the joined text encodes it.
    const QStringList partido{QStringLiteral("A=x") + QChar(0xd83d), QString(QChar(0xdc02)) + QStringLiteral("B")};
    EXPECT_EQ(TextoTX2Utf8(partido), TextoTX2(partido).toUtf8());
}

// A number of the item lines: the server's decimal text rounded half away from zero (as
// PostgreSQL's round() of a numeric), with exactly the places asked for and no negative zero.
TEST(TextoTX2, DecimalsAreRoundedHalfAwayFromZeroToTheirPlaces)
{
    struct Caso {
        const char *numero;
        int casas;
        const char *escrito;
    };
    const Caso casos[] = {
        {"1500.00", 2, "1500.00"},     {"1500", 2, "1500.00"},       {"7", 1, "7.0"},
        {"12.345", 2, "12.35"},        {"-12.345", 2, "-12.35"},     {"12.3449", 2, "12.34"},
        {"4.995", 2, "5.00"},          {"9.995", 2, "10.00"},        {"99.9999", 2, "100.00"},
        {"999.99995", 4, "1000.0000"}, {"0.00000000005", 10, "0.0000000001"},
        {"0.0049", 2, "0.00"},         {"-0.0049", 2, "0.00"},       {"-0.005", 2, "-0.01"},
        {"0", 4, "0.0000"},            {"-1.5", 4, "-1.5000"},       {"-0.00", 2, "0.00"},
        {"NaN", 2, "NaN"},             {"-Infinity", 2, "-Infinity"},  // no number: as it is
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ArredondaDecimal(QByteArrayView(c.numero), c.casas), QLatin1String(c.escrito)) << c.numero << " " << c.casas;
}

TEST_F(NFeTX2Test, DemoInvoicesAreWrittenAsTheExpectedDocuments)
{
    struct Caso {
        int id;
        const char *arquivo;
    };
    for (const Caso &c : {Caso{8006001, "nfe_st_ipi.tx2"}, Caso{8006002, "nfe_interestadual_difal.tx2"}}) {
        SCOPED_TRACE(c.arquivo);
        const TNFe nfe = Escreve(c.id);
        const QByteArray texto = TextoTX2(nfe.NFe).toUtf8();
        const QByteArray esperado = Esperado(QLatin1String(c.arquivo));
        EXPECT_EQ(texto, esperado);
        if (texto != esperado) {  // the text written beside the expected one, and the first differing line
            QFile obtido(QDir::temp().filePath(QLatin1String(c.arquivo) + QStringLiteral(".obtido")));
            if (obtido.open(QIODevice::WriteOnly))
                obtido.write(texto);
            const QList<QByteArray> a = texto.split('\n'), b = esperado.split('\n');
            for (int i = 0; i < qMin(a.size(), b.size()); ++i)
                if (a.at(i) != b.at(i)) {
                    ADD_FAILURE() << "line " << i + 1 << ": got [" << a.at(i).trimmed().toStdString() << "] expected ["
                                  << b.at(i).trimmed().toStdString() << "]";
                    break;
                }
        }
        // The key: 44 digits whose last one is the modulo-11 digit of the others.
        ASSERT_EQ(nfe.chave_acesso.size(), 44);
        EXPECT_EQ(nfe.chave_acesso.at(43), DigitoChave(nfe.chave_acesso.left(43)));
        EXPECT_EQ(nfe.chave_acesso.mid(20, 2), "55");
        // The text is kept with the invoice.
        EXPECT_EQ(Local(QStringLiteral("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(c.id))
                      .toString()
                      .toUtf8(),
                  esperado);
    }
}

TEST_F(NFeTX2Test, TagLinesFollowTheGrammar)
{
    struct Caso {
        const char *sql;
        QStringList linhas;
    };
    const QList<Caso> casos = {
        {"SELECT 'a' AS so_uma", {}},
        {"SELECT 'x' AS nItem_H02, NULL::text AS meio, 'y' AS depois, 'k' AS chave", {"NITEM_H02=x", "DEPOIS=y"}},
        {"SELECT '   ' AS vazio, E'  a \\n  b  ' AS duas, 7 AS numero, 0 AS chave", {"VAZIO=", "DUAS=a b", "NUMERO=7"}},
        {"SELECT NULL::text AS a, NULL::text AS b", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        TQuery q(QStringLiteral("Q_Teste"));
        q.SQL.SetText(QLatin1String(c.sql));
        q.Open();
        QStringList l;
        gerarTags(l, q);
        EXPECT_EQ(l, c.linhas);
    }
    // Batch framing: the number from the sequence, the text joined by CR LF and encoded whole.
    QStringList lote;
    const qint64 n = gerarNumeroLote(lote);
    lote << QStringLiteral("Formato=tx2") << QStringLiteral("xNome=Ação & Cia");
    EXPECT_EQ(lote.first(), QStringLiteral("NumLote=%1").arg(n));
    EXPECT_EQ(CampoArquivo(lote), QStringLiteral("arquivo=NumLote%3D") + QString::number(n)
                                      + QStringLiteral("%0D%0AFormato%3Dtx2%0D%0AxNome%3DA%C3%A7%C3%A3o+%26+Cia"));
    QStringList outro;
    EXPECT_EQ(gerarNumeroLote(outro), n + 1);
}

// A value is trimmed the same by the tag writer of the client's blocks and by the server, which
// writes the items' lines: its lines trimmed of blanks and control characters and joined by one
// blank, then the whole trimmed of other white space too; null writes nothing, blank "NAME=".
TEST_F(NFeTX2Test, ValuesAreTrimmedAlikeByTheTagWriterAndTheServer)
{
    struct Caso {
        const char *valor;      // SQL
        const char *escrito;    // nullptr: no line
    };
    const QList<Caso> casos = {
        {"'Filé'", "Filé"},                          // accents at the ends are letters
        {"'Água fria'", "Água fria"},
        {"'  Linguiça  '", "Linguiça"},
        {"'Picanha & <Maturatta> fatiada ç'", "Picanha & <Maturatta> fatiada ç"},  // after two steps of eight
        {"E'Lote 12 \\U0001F402 fatiada'", "Lote 12 \xf0\x9f\x90\x82 fatiada"},       // four bytes in UTF-8
        {"'1.50'", "1.50"},
        {"E'a\\r\\nb'", "a b"},
        {"E'x\\ry'", "x y"},
        {"E'l1 \\r\\n\\r\\n l2\\n'", "l1  l2"},      // the empty line leaves the blanks of its two breaks
        {"E'\\tx\\t'", "x"},
        {"E'\\u00a0nb\\u00a0'", "nb"},               // no-break spaces
        {"E'x\\u3000'", "x"},                        // ideographic space
        {"E'\\u00a0\\x01x'", "\x01x"},               // a control character behind a no-break space stays
        {"E'a\\x01b'", "a\x01" "b"},                 // and inside a value
        {"' '", ""},
        {"''", ""},
        {"NULL::text", nullptr},
    };
    // The item whose additional information carries the value, beside its clean fields.
    TNFe comItem;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const QString valor = QString::fromUtf8(c.valor);
        const QStringList esperado = c.escrito ? QStringList{QStringLiteral("CAMPO=") + QString::fromUtf8(c.escrito)} : QStringList{};
        TQuery q(QStringLiteral("Q_Teste"));
        q.SQL.SetText(QStringLiteral("SELECT %1 AS campo, 0 AS chave").arg(valor));
        q.Open();
        QStringList cliente;
        gerarTags(cliente, q);
        EXPECT_EQ(cliente, esperado);
        const QVariant servidor = Local(QStringLiteral("SELECT erp_nfe.tx2_valor(%1)").arg(valor));
        EXPECT_EQ(servidor.isNull(), c.escrito == nullptr);
        if (c.escrito) {
            EXPECT_EQ(servidor.toString(), QString::fromUtf8(c.escrito));
        }
        Local(QStringLiteral("UPDATE erp_nfe.item_nota SET info_adicional = %1 WHERE id_item_nota = 80060011").arg(valor));
        comItem = Escreve(8006001, {}, false);
        const int inicio = comItem.NFe.indexOf(QStringLiteral("INCLUIRITEM"));
        const QStringList item = comItem.NFe.mid(inicio, comItem.NFe.indexOf(QStringLiteral("SALVARITEM")) - inicio);
        EXPECT_EQ(Campo(item, QStringLiteral("INFADPROD_V01")).isNull(), c.escrito == nullptr);
        if (c.escrito) {
            EXPECT_EQ(Campo(item, QStringLiteral("INFADPROD_V01")), QString::fromUtf8(c.escrito));
        }
        EXPECT_EQ(Campo(item, QStringLiteral("XPROD_I04")), "Linguica toscana resfriada");
    }
}

TEST_F(NFeTX2Test, HeaderRulesForOtherRecipientsAndIssuers)
{
    SoEsquema();
    // A recipient without a document: the layout has no empty CNPJ, so nothing is written.
    Local("UPDATE erp_nfe.nota_fiscal SET dest_documento = NULL WHERE id_nota_fiscal = 8006002");
    EXPECT_EQ(Mensagem([&] { Escreve(8006002); }),
              "Atenção! O destinatário da NF-e 1102 não tem CNPJ nem CPF. Informe o documento do destinatário para prosseguir!");
    QStringList l;
    // A carrier with a document and no state keeps its document.
    Local("UPDATE erp_nfe.nota_fiscal SET transp_uf = NULL, transp_documento = '55666777000262' WHERE id_nota_fiscal = 8006001");
    EXPECT_EQ(Campo(Escreve(8006001).NFe, QStringLiteral("CNPJ_X04")), "55666777000262");
    Local("UPDATE erp_nfe.nota_fiscal SET transp_documento = '12345678909' WHERE id_nota_fiscal = 8006001");
    EXPECT_EQ(Campo(Escreve(8006001).NFe, QStringLiteral("CPF_X05")), "12345678909");
    // A foreign recipient: idEstrangeiro alone, operation abroad.
    Local("UPDATE erp_nfe.nota_fiscal SET dest_documento = 'P-778812', dest_uf = 'EX' WHERE id_nota_fiscal = 8006002");
    l = Escreve(8006002).NFe;
    EXPECT_FALSE(Tem(l, QStringLiteral("CNPJ_E02")));
    EXPECT_EQ(Campo(l, QStringLiteral("IDESTRANGEIRO_E03A")), "P-778812");
    EXPECT_EQ(Campo(l, QStringLiteral("IDDEST_B11A")), "3");
    // In production the recipient's own name; a printer chosen goes with the document.
    Local("UPDATE erp_nfe.parametros SET identificacao_ambiente_nfe = 1 WHERE codigo_empresa = 1");
    TContextoNFe ctx;
    ctx.ambiente = QStringLiteral("Produção");
    ctx.impressora = QStringLiteral("Expedicao-01");
    l = Escreve(8006001, ctx).NFe;
    EXPECT_EQ(Campo(l, QStringLiteral("XNOME_E04")), "Mercado Serra Gaucha Ltda");
    EXPECT_EQ(Campo(l, QStringLiteral("IMPRESSORA")), "Expedicao-01");
    // A Simples Nacional company without CST 900 items sends no ICMS totals; its code 400 is a CSOSN.
    Local("UPDATE erp_fis.empresa SET regime_tributario = 1 WHERE codigo_empresa = 1");
    Local("UPDATE erp_nfe.item_nota SET cst_icms = '400' WHERE id_item_nota = 80060012");
    l = Escreve(8006001).NFe;
    EXPECT_EQ(Campo(l, QStringLiteral("VBC_W03")), "0");
    EXPECT_EQ(Campo(l, QStringLiteral("VICMS_W04")), "0");
    const int item2 = l.indexOf(QStringLiteral("NITEM_H02=2"));
    const QStringList segundo = l.mid(item2, l.indexOf(QStringLiteral("SALVARITEM"), item2) - item2);
    EXPECT_EQ(Campo(segundo, QStringLiteral("CSOSN_N12A")), "400");
    EXPECT_EQ(Campo(segundo, QStringLiteral("ORIG_N11")), "0");
    EXPECT_FALSE(Tem(segundo, QStringLiteral("CST_N12")));
    // The same code in a company of the normal regime is a CST, not a CSOSN (a code the layout has
    // no group for: written as the data says).
    Local("UPDATE erp_fis.empresa SET regime_tributario = 3 WHERE codigo_empresa = 1");
    l = Escreve(8006001, {}, false).NFe;
    const int i2 = l.indexOf(QStringLiteral("NITEM_H02=2"));
    const QStringList normal = l.mid(i2, l.indexOf(QStringLiteral("SALVARITEM"), i2) - i2);
    EXPECT_EQ(Campo(normal, QStringLiteral("CST_N12")), "400");
    EXPECT_FALSE(Tem(normal, QStringLiteral("CSOSN_N12A")));
}

TEST_F(NFeTX2Test, LayoutThreeKeepsTheNamesAndLeavesOutWhatItLacks)
{
    const QStringList quatro = Escreve(8006001).NFe;
    Local("UPDATE erp_nfe.parametros SET versao_xml = '3.10' WHERE codigo_empresa = 1");
    Local("UPDATE erp_nfe.nota_fiscal SET forma_pagamento = 1 WHERE id_nota_fiscal = 8006001");
    const QStringList tres = Escreve(8006001, {}, false).NFe;  // no schema of the 3.10 layout here
    // The header's names: the same, but for the fields the 3.x layout lacks, and indPag.
    const auto nomes = [](const QStringList &l) {
        QStringList n;
        for (const QString &linha : l.mid(0, l.indexOf(QStringLiteral("INCLUIRCOBRANCA"))))
            n << linha.section(QLatin1Char('='), 0, 0);
        return n;
    };
    QStringList esperados = nomes(quatro);
    for (const char *ausente : {"VFCPST_W06A", "VFCPSTRET_W06B", "VIPIDEVOL_W12A", "VFCP_W04H", "CNPJ_ZD02", "XCONTATO_ZD04",
                                "EMAIL_ZD05", "FONE_ZD06"})
        esperados.removeAll(QLatin1String(ausente));
    esperados.insert(esperados.indexOf(QStringLiteral("MOD_B06")), QStringLiteral("INDPAG_B05"));
    EXPECT_EQ(nomes(tres).join(QLatin1Char(' ')).toStdString(), esperados.join(QLatin1Char(' ')).toStdString());
    // Items without the scale indicator; no payment group.
    EXPECT_TRUE(Tem(quatro, QStringLiteral("INDESCALA_I05D")));
    EXPECT_FALSE(Tem(tres, QStringLiteral("INDESCALA_I05D")));
    EXPECT_FALSE(tres.contains(QStringLiteral("INCLUIRPARTE=YA")));
    EXPECT_EQ(Campo(tres, QStringLiteral("INDPAG_B05")), "1");
    EXPECT_EQ(Campo(tres, QStringLiteral("VICMS_W04")), "377.40");
    EXPECT_EQ(Campo(tres, QStringLiteral("VST_W06")), "119.85");
}

TEST_F(NFeTX2Test, ItemRulesByTaxSituation)
{
    SoEsquema();
    // CST 51 with base 0: no base, rate or value; deferral only for 051 with a deferred value.
    Local("UPDATE erp_nfe.item_nota SET cst_icms = '51', base_icms = 0, valor_icms_operacao = 40.00, "
          "percentual_diferimento = 100, valor_icms_diferido = 40.00 WHERE id_item_nota = 80060012");
    // A value-only return item, a customer code and no customer order.
    Local("UPDATE erp_nfe.item_nota SET tipo_devolucao = 'V', codigo_produto_cliente = 'CLI-9', pedido_cliente = NULL, "
          "item_pedido_cliente = NULL WHERE id_item_nota = 80060011");
    // CST 60 with the retained ST; relief on CST 40 with its reason.
    Local("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, "
          "unidade_medida, unidade_tributavel, quantidade, valor_unitario, valor_total, origem, cst_icms, base_st_retido, "
          "valor_st_retido, aliquota_st_consumidor, valor_icms_substituto, cst_pis, cst_cofins, ncm) VALUES "
          "(80060013, 8006001, 3, '30', 'Miudos', '5405', 'KG', 'KG', 1, 10, 10.00, 9, '60', 12.00, 2.04, 18, 1.20, '04', '04', "
          "'02069000'), "
          "(80060014, 8006001, 4, '40', 'Sebo', '5102', 'KG', 'KG', 1, 5, 5.00, 0, '40', NULL, NULL, NULL, NULL, '03', '06', "
          "'15029000')");
    Local("UPDATE erp_nfe.item_nota SET valor_icms_desonerado = 0.85, motivo_desoneracao = 9, valor_pis = 0.08 "
          "WHERE id_item_nota = 80060014");
    const QStringList l = Escreve(8006001).NFe;
    QList<QStringList> itens;
    for (int i = l.indexOf(QStringLiteral("INCLUIRITEM")); i >= 0; i = l.indexOf(QStringLiteral("INCLUIRITEM"), i + 1))
        itens << l.mid(i, l.indexOf(QStringLiteral("SALVARITEM"), i) - i);
    ASSERT_EQ(itens.size(), 4);

    EXPECT_EQ(Campo(itens[0], QStringLiteral("QCOM_I10")), "0");
    EXPECT_EQ(Campo(itens[0], QStringLiteral("QTRIB_I14")), "0");
    EXPECT_EQ(Campo(itens[0], QStringLiteral("XPROD_I04")), "CLI-9 - Linguica toscana resfriada");
    EXPECT_FALSE(Tem(itens[0], QStringLiteral("XPED_I60")));
    EXPECT_EQ(Campo(itens[0], QStringLiteral("NITEMPED_I61")), "000001");

    for (const char *f : {"VBC_N15", "PICMS_N16", "VICMS_N17"})
        EXPECT_FALSE(Tem(itens[1], QLatin1String(f))) << f;
    EXPECT_EQ(Campo(itens[1], QStringLiteral("VICMSOP_N16A")), "40.00");
    EXPECT_EQ(Campo(itens[1], QStringLiteral("PDIF_N16B")), "100.0000");
    EXPECT_EQ(Campo(itens[1], QStringLiteral("VICMSDIF_N16C")), "40.00");
    EXPECT_FALSE(Tem(itens[1], QStringLiteral("MOTDESICMS_N28")));

    EXPECT_EQ(Campo(itens[2], QStringLiteral("ORIG_N11")), "0");  // origin 9 goes as 0
    EXPECT_EQ(Campo(itens[2], QStringLiteral("VBCSTRET_N26")), "12.00");
    EXPECT_EQ(Campo(itens[2], QStringLiteral("VICMSSTRET_N27")), "2.04");
    EXPECT_EQ(Campo(itens[2], QStringLiteral("PST_N26A")), "18.0000");
    EXPECT_FALSE(Tem(itens[2], QStringLiteral("VBCSTDEST_N31")));
    EXPECT_FALSE(Tem(itens[2], QStringLiteral("VICMSSTDEST_N32")));
    EXPECT_FALSE(Tem(itens[2], QStringLiteral("MODBC_N13")));
    EXPECT_EQ(Campo(itens[2], QStringLiteral("CEAN_I03")), "SEM GTIN");
    EXPECT_EQ(Campo(itens[2], QStringLiteral("NITEMPED_I61")), "000003");
    EXPECT_FALSE(Tem(itens[2], QStringLiteral("VPIS_Q09")));  // CST 04: no value

    EXPECT_EQ(Campo(itens[3], QStringLiteral("VICMSDESON_N28A")), "0.85");
    EXPECT_EQ(Campo(itens[3], QStringLiteral("MOTDESICMS_N28")), "9");
    EXPECT_FALSE(Tem(itens[3], QStringLiteral("VBC_Q07")));       // CST 03: no base or rate ...
    EXPECT_EQ(Campo(itens[3], QStringLiteral("QBCPROD_Q10")), "1.0000");  // ... but quantity and value
    EXPECT_EQ(Campo(itens[3], QStringLiteral("VALIQPROD_Q11")), "0.0800");
    EXPECT_FALSE(Tem(itens[3], QStringLiteral("VCOFINS_S11")));  // CST 06
}

// The numbers of an item as its lines write them, each from the value stored: rounded to the
// field's places (half away from zero), a zero freight left out, the customer's item in six
// characters (zeros on the left, a longer number cut to its first six), a text value trimmed.
TEST_F(NFeTX2Test, ItemValuesAreRoundedCutAndTrimmedAsTheirFieldsWrite)
{
    struct Caso {
        const char *ajuste;  // on the first item of the ST invoice
        const char *campo;
        const char *escrito;  // nullptr: not written
    };
    const Caso casos[] = {
        {"valor_unitario_comercial = 0.00000000005", "VUNCOM_I10A", "0.0000000001"},
        {"quantidade_comercial = 999.99995", "QCOM_I10", "1000.0000"},
        {"quantidade_tributavel = -3.5", "QTRIB_I14", "-3.5000"},
        {"valor_frete = 0", "VFRETE_I15", nullptr},
        {"valor_frete = 1.5", "VFRETE_I15", "1.50"},
        {"valor_tot_trib = NULL", "VTOTTRIB_M02", "0"},
        {"valor_tot_trib = 9.9", "VTOTTRIB_M02", "9.90"},
        {"item_pedido_cliente = 1234567", "NITEMPED_I61", "123456"},
        {"item_pedido_cliente = 42", "NITEMPED_I61", "000042"},
        {"info_adicional = E' a \\r\\n b '", "INFADPROD_V01", "a b"},
        {"codigo_produto = ' 20101'", "CPROD_I02", "20101"},
        {"cest = '   '", "INDESCALA_I05D", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_nfe.item_nota SET %1 WHERE id_item_nota = 80060011").arg(QLatin1String(c.ajuste)));
        const QStringList l = Escreve(8006001, {}, false).NFe;
        const int inicio = l.indexOf(QStringLiteral("INCLUIRITEM"));
        const QStringList item = l.mid(inicio, l.indexOf(QStringLiteral("SALVARITEM")) - inicio);
        EXPECT_EQ(Tem(item, QLatin1String(c.campo)), c.escrito != nullptr);
        if (c.escrito) {
            EXPECT_EQ(Campo(item, QLatin1String(c.campo)), QLatin1String(c.escrito));
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The items go in the order of their item numbers (two with the same number in the order they
// were stored) and each is numbered by its place, not by its stored number: gaps and repeats in
// the stored numbers never reach the text, nor the customer's item that falls back to it.
TEST_F(NFeTX2Test, ItemsAreNumberedByTheirPlaceInItemOrder)
{
    Local("UPDATE erp_nfe.item_nota SET numero_item = CASE id_item_nota WHEN 80060011 THEN 20 ELSE 10 END, "
          "item_pedido_cliente = NULL WHERE id_nota_fiscal = 8006001");
    // A copy of the first item stored before it (a lower id) under the same number.
    Local("INSERT INTO erp_nfe.item_nota SELECT (jsonb_populate_record(i, jsonb_build_object("
          "'id_item_nota', 80060010, 'codigo_produto', '20199'))).* FROM erp_nfe.item_nota i WHERE i.id_item_nota = 80060011");
    const QStringList l = Escreve(8006001, {}, false).NFe;
    QList<QStringList> itens;
    for (int i = l.indexOf(QStringLiteral("INCLUIRITEM")); i >= 0; i = l.indexOf(QStringLiteral("INCLUIRITEM"), i + 1))
        itens << l.mid(i, l.indexOf(QStringLiteral("SALVARITEM"), i) - i);
    ASSERT_EQ(itens.size(), 3);
    const struct {
        const char *produto, *numero, *itemPedido;
    } esperados[] = {{"10101", "1", "000001"}, {"20199", "2", "000002"}, {"20101", "3", "000003"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Campo(itens[k], QStringLiteral("CPROD_I02")), esperados[k].produto);
        EXPECT_EQ(Campo(itens[k], QStringLiteral("NITEM_H02")), esperados[k].numero);
        EXPECT_EQ(Campo(itens[k], QStringLiteral("NITEMPED_I61")), esperados[k].itemPedido);
    }
}

// The groups of the tax situation take only their own fields (each text is also judged by the
// schema): the base mode only where the group has one, the ST fields of CSOSN 201 and 202, the
// Simples Nacional credit of 101 and 201 also when zero, the retained ST of CST 60 all together
// or not at all, and the relief reason only in the groups of a relief.
TEST_F(NFeTX2Test, TaxSituationGroupsTakeOnlyTheirFields)
{
    SoEsquema();
    struct Caso {
        const char *nome;
        int regime;
        const char *sql;  // the change of item 80060012 (CST 00 in the demo)
        QStringList presentes;
        QStringList ausentes;
    };
    const QList<Caso> casos = {
        {"CSOSN 101 with credit", 1, "cst_icms = '101', aliquota_credito_sn = 1.25, valor_credito_sn = 9.00",
         {"CSOSN_N12A=101", "PCREDSN_N29=1.2500", "VCREDICMSSN_N30=9.00"}, {"MODBC_N13", "CST_N12"}},
        {"CSOSN 101 with zero credit", 1, "cst_icms = '101', aliquota_credito_sn = 0, valor_credito_sn = 0",
         {"PCREDSN_N29=0.0000", "VCREDICMSSN_N30=0.00"}, {"MODBC_N13"}},
        {"CSOSN 102", 1, "cst_icms = '102'", {"CSOSN_N12A=102"}, {"MODBC_N13", "PCREDSN_N29", "VBC_N15"}},
        {"CSOSN 201 with ST", 1,
         "cst_icms = '201', aliquota_credito_sn = 0, valor_credito_sn = 0, mod_bc_st = 4, mva_st = 40, base_icms_st = 100, "
         "aliquota_icms_st = 17, valor_icms_st = 5.10",
         {"MODBCST_N18=4", "PMVAST_N19=40.0000", "VBCST_N21=100.00", "PICMSST_N22=17.0000", "VICMSST_N23=5.10",
          "PCREDSN_N29=0.0000", "VCREDICMSSN_N30=0.00"},
         {"MODBC_N13"}},
        {"CSOSN 202 with ST", 1,
         "cst_icms = '202', mod_bc_st = 4, mva_st = 40, base_icms_st = 100, aliquota_icms_st = 17, valor_icms_st = 5.10",
         {"MODBCST_N18=4", "VBCST_N21=100.00", "VICMSST_N23=5.10"}, {"MODBC_N13", "PCREDSN_N29"}},
        {"CSOSN 500", 1, "cst_icms = '500'", {"CSOSN_N12A=500"}, {"MODBC_N13"}},
        {"CSOSN 900", 1, "cst_icms = '900', aliquota_credito_sn = 0, valor_credito_sn = 0", {"CSOSN_N12A=900"},
         {"PCREDSN_N29"}},
        {"CST 60 without retained values", 3, "cst_icms = '60', base_st_retido = NULL, valor_st_retido = NULL",
         {"CST_N12=60"}, {"VBCSTRET_N26", "PST_N26A", "VICMSSTRET_N27", "MODBC_N13"}},
        {"CST 60 with retained values and no rate", 3,
         "cst_icms = '60', base_st_retido = 50, valor_st_retido = 3.00, aliquota_st_consumidor = NULL",
         {"VBCSTRET_N26=50.00", "PST_N26A=0.0000", "VICMSSTRET_N27=3.00"}, {}},
        {"CST 00 with a benefit code and a relief", 3,
         "cst_icms = '00', cbenef = 'RS052001', valor_icms_desonerado = 1.00, motivo_desoneracao = 9",
         {"CST_N12=00"}, {"MOTDESICMS_N28"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_fis.empresa SET regime_tributario = %1 WHERE codigo_empresa = 1").arg(c.regime));
        Local(QStringLiteral("UPDATE erp_nfe.item_nota SET %1 WHERE id_item_nota = 80060012").arg(QLatin1String(c.sql)));
        const QStringList l = Escreve(8006001).NFe;
        const int i2 = l.indexOf(QStringLiteral("NITEM_H02=2"));
        const QStringList item = l.mid(i2, l.indexOf(QStringLiteral("SALVARITEM"), i2) - i2);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(item.contains(p)) << p.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(Tem(item, a)) << a.toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// A return or an adjustment pays nothing: its payment mean is 90 whatever the invoice keeps.
TEST_F(NFeTX2Test, ReturnAndAdjustmentCarryNoPayment)
{
    for (const int finalidade : {3, 4}) {
        SCOPED_TRACE(finalidade);
        Local(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET finalidade = %1, forma_pgto_sefaz = '15' WHERE id_nota_fiscal = 8006002")
                  .arg(finalidade));
        const QStringList l = Escreve(8006002).NFe;
        EXPECT_EQ(Campo(l, QStringLiteral("TPAG_YA02")), "90");
        EXPECT_EQ(Campo(l, QStringLiteral("VPAG_YA03")), "0.00");
    }
}

TEST_F(NFeTX2Test, ReturnInvoiceRefersToTheDocumentsItReturns)
{
    const QString nfe = QStringLiteral("43260287654321000199550010000077011000077019");
    const QString cte = QStringLiteral("43260255666777000122570010000001231000001230");
    Local("UPDATE erp_nfe.nota_fiscal SET finalidade = 4 WHERE id_nota_fiscal = 8006001");
    Local("INSERT INTO erp_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, chave_acesso, modelo, especie, "
          "serie, numero, data_emissao, documento, tipo_pessoa, inscricao_estadual, uf, situacao) VALUES "
          "(1, 8006001, '" + nfe + "', '55', 'NF', '1', 7701, '2026-02-11', NULL, NULL, NULL, NULL, 'A'), "
          "(2, 8006001, '" + cte + "', '57', 'CTE', '1', 123, '2026-02-11', NULL, NULL, NULL, NULL, NULL), "
          "(3, 8006001, NULL, '01', 'NF', 'U', 455, '2025-11-20', '87.654.321/0001-98', 'J', NULL, 'RS', NULL), "
          "(4, 8006001, NULL, '04', 'NFP', '2', 88, '2026-01-05', '123.456.789-09', 'F', '', 'SC', NULL), "
          "(5, 8006001, '43260287654321000199550010000077021000077024', '55', 'NF', '1', 7702, '2026-02-11', NULL, NULL, NULL, NULL, 'C'), "
          "(6, 8006001, NULL, '2D', 'ECF', '1', 9, '2026-02-11', NULL, NULL, NULL, NULL, NULL)");
    const QStringList l = Escreve(8006001).NFe;
    const int i = l.indexOf(QStringLiteral("INCLUIRPARTE=Nref"));
    ASSERT_GT(i, l.indexOf(QStringLiteral("FONE_ZD06=5130304040")));
    EXPECT_EQ(l.mid(i, 34),
              (QStringList{"INCLUIRPARTE=Nref", "REFNFE_BA02=" + nfe, "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "REFCTE_BA19=" + cte, "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "CUF_BA04=43", "AAMM_BA05=2511", "CNPJ_BA06=87654321000198", "MOD_BA07=01",
                           "SERIE_BA08=0", "NNF_BA09=455", "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "CUF_BA11=42", "AAMM_BA12=2601", "CPF_BA14=12345678909", "IE_BA15=ISENTO",
                           "MOD_BA16=04", "SERIE_BA17=2", "NNF_BA18=88", "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "MOD_BA21=2D", "NECF_BA22=001", "NCOO_BA23=9", "SALVARPARTE=Nref",
                           "INCLUIRCOBRANCA", "NFAT_Y03=1101", "VORIG_Y04=2414.85", "VDESC_Y05=0.00", "VLIQ_Y06=2414.85",
                           "SALVARCOBRANCA"}));
    // A normal invoice refers to none of them.
    Local("UPDATE erp_nfe.nota_fiscal SET finalidade = 1 WHERE id_nota_fiscal = 8006001");
    EXPECT_FALSE(Escreve(8006001).NFe.contains(QStringLiteral("INCLUIRPARTE=Nref")));
}

namespace {

// The referenced-document parts of a document, from the first to the last.
QStringList Referencias(const QStringList &l)
{
    const int i = l.indexOf(QStringLiteral("INCLUIRPARTE=Nref"));
    const int j = l.lastIndexOf(QStringLiteral("SALVARPARTE=Nref"));
    return i < 0 ? QStringList() : l.mid(i, j - i + 1);
}

}  // namespace

TEST_F(NFeTX2Test, OutgoingIndirectExportRefersToTheEntryInvoicesAndSharesTheItemOverTheContainers)
{
    SoEsquema();
    const QString k1 = QStringLiteral("43260199888777000166550010000004561000004569");
    const QString k2 = QStringLiteral("43260199888777000166550010000004571000004575");
    const QString terceiro = QStringLiteral("35260111222333000181550010000000011000000014");
    Local("UPDATE erp_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1 "
          "WHERE sequencial_categoria_pedido = 8001");
    Local("UPDATE erp_nfe.item_nota SET sequencial_item_pedido = 770001, quantidade_tributavel = 10 WHERE id_item_nota = 80060011");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, chave_acesso, situacao) VALUES "
          "(770001, 1, '" + k1 + "', 'F'), (770002, 1, '" + k2 + "', 'C')");
    // Two indirect-export containers of the order, three entry invoices tied to them (one of them
    // cancelled: not referenced, but its container's share stays), and one container of a direct
    // export, which is not looked at.
    Local("INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container, exportacao_indireta, "
          "registro_exportacao) VALUES (770001, 80061, 'MSKU1', 1, '2026001'), (770002, 80061, 'MSKU2', 1, NULL), "
          "(770003, 80061, 'MSKU3', 0, '999999999999')");
    Local("INSERT INTO erp_ven.container_export_indireta (id_container_export_indireta, id_container, sequencial_nota_entrada) "
          "VALUES (1, 770001, 770001), (2, 770002, 770001), (3, 770002, 770002), (4, 770003, 770001)");
    Local("INSERT INTO erp_ven.container_produto (id_container_produto, id_container, sequencial_item_pedido, numero_drawback, "
          "registro_exportacao) VALUES (770001, 770001, 770001, '20260000777', '260123456789')");
    // The documents the invoice lists: another issuer's key and the other demo invoice.
    Local("INSERT INTO erp_mat.nota_saida_documentos (id_nota_saida_documentos, sequencial_nota_saida, "
          "id_nota_fiscal_referenciada, chave_acesso) VALUES (770001, 80061, NULL, '" + terceiro + "'), "
          "(770002, 80061, 8006002, NULL)");
    Local("UPDATE erp_mat.nota_saida SET valor_cobertura_container = 1234.5 WHERE sequencial_nota_saida = 80061");
    Local("INSERT INTO erp_ven.parametros_exportacao (codigo_empresa, inclui_valor_container_xml) VALUES (1, 1)");
    const QString k8006002 = Local("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006002").toString();

    const QStringList l = Escreve(8006001).NFe;
    EXPECT_EQ(Referencias(l), (QStringList{"INCLUIRPARTE=Nref", "REFNFE_BA02=" + k1, "SALVARPARTE=Nref",
                                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + terceiro, "SALVARPARTE=Nref",
                                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + k8006002, "SALVARPARTE=Nref"}));
    const int i1 = l.indexOf(QStringLiteral("NITEMPED_I61=000001"));
    // The container's drawback act in an export group of its own; its registration has no
    // exported invoice and no quantity, and a registration goes only with both.
    EXPECT_EQ(l.mid(i1 + 1, 22),
              (QStringList{"INCLUIRPARTE=detExport", "NDRAW_I51=20260000777", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000002026001", "CHNFE_I54=" + k1,
                           "QEXPORT_I55=3.3334", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000000", "CHNFE_I54=" + k1,
                           "QEXPORT_I55=3.3333", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000000", "CHNFE_I54=" + k2,
                           "QEXPORT_I55=3.3333"}));
    EXPECT_EQ(Campo(l, QStringLiteral("XCAMPO_Z05")), "ValorContainer");
    EXPECT_EQ(Campo(l, QStringLiteral("XTEXTO_Z06")), "1234.50");
    // The order's own observation comes first; without the company's parameter no container value.
    Local("UPDATE erp_ven.pedido SET obs_cont = 'Filial Caxias' WHERE sequencial_pedido = 80061");
    EXPECT_EQ(Campo(Escreve(8006001).NFe, QStringLiteral("XCAMPO_Z05")), "Filial");
    Local("UPDATE erp_ven.pedido SET obs_cont = NULL WHERE sequencial_pedido = 80061");
    Local("UPDATE erp_ven.parametros_exportacao SET inclui_valor_container_xml = 0");
    EXPECT_FALSE(Tem(Escreve(8006001).NFe, QStringLiteral("XCAMPO_Z05")));
    // A complementary invoice refers to the documents it lists, not to the entry invoices.
    Local("UPDATE erp_nfe.nota_fiscal SET finalidade = 2 WHERE id_nota_fiscal = 8006001");
    EXPECT_FALSE(Referencias(Escreve(8006001).NFe).contains("REFNFE_BA02=" + k1));
}

TEST_F(NFeTX2Test, LooseInvoiceExportsFromItsOwnLines)
{
    const QString k1 = QStringLiteral("43260199888777000166550010000004561000004569");
    const QString k2 = QStringLiteral("43260199888777000166550010000004571000004575");
    // Demo invoice 8006001 as a loose invoice whose first item bills stand-alone line 770001, with
    // the line's drawback act and two export lines from entry invoices.
    Local("UPDATE erp_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1 "
          "WHERE sequencial_categoria_pedido = 8001");
    Local("UPDATE erp_nfe.nota_fiscal SET origem = 'A' WHERE id_nota_fiscal = 8006001");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, numero_drawnback) "
          "VALUES (770001, 80061, '20260000555')");
    Local("UPDATE erp_nfe.item_nota SET sequencial_item_nota_servico = 770001 WHERE id_item_nota = 80060011");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, chave_acesso, situacao) VALUES "
          "(770001, 1, '" + k1 + "', 'F'), (770002, 1, '" + k2 + "', 'A')");
    Local("INSERT INTO erp_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, "
          "sequencial_nota_entrada, quantidade_exportada, numero_re) VALUES "
          "(2, 770001, 770002, 40, '2026123456789012'), (1, 770001, 770001, 60, '202612345678')");
    const QStringList l = Escreve(8006001).NFe;
    EXPECT_EQ(Referencias(l), (QStringList{"INCLUIRPARTE=Nref", "REFNFE_BA02=" + k1, "SALVARPARTE=Nref",
                                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + k2, "SALVARPARTE=Nref"}));
    const int i1 = l.indexOf(QStringLiteral("NITEMPED_I61=000001"));
    EXPECT_EQ(l.mid(i1 + 1, 17),
              (QStringList{"INCLUIRPARTE=detExport", "nDraw_I51=20260000555", "INCLUIRPARTE=ExportInd", "NRE_I53=202612345678",
                           "CHNFE_I54=" + k1, "QEXPORT_I55=60.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "nDraw_I51=20260000555", "INCLUIRPARTE=ExportInd", "NRE_I53=202612345678",
                           "CHNFE_I54=" + k2, "QEXPORT_I55=40.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "SALVARITEM"}));
}

TEST_F(NFeTX2Test, IncomingInvoiceRefersToWhatItComplementsRelatesToAndBringsBack)
{
    SoEsquema();
    const QString k1 = QStringLiteral("43260199888777000166550010000004561000004569");
    const QString kp = QStringLiteral("50260198765432100012550030000003211000003218");
    const QString k8006001 = Local("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006001").toString();
    // Demo invoice 8006002 becomes the NF-e of incoming invoice 770010: an adjustment of invoice
    // 40 series 2 of the same producer, relating to the outgoing invoice of order 80061 and bringing
    // back goods of that order (occurrence report 770001), with early-slaughter animals.
    Local("UPDATE erp_nfe.nota_fiscal SET tipo_documento = 0, origem = 'ES', sequencial_nota = 770010, finalidade = 3 "
          "WHERE id_nota_fiscal = 8006002");
    Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('MS', 'Mato Grosso do Sul', 50) "
          "ON CONFLICT (uf) DO UPDATE SET codigo_orgao_sefaz = 50");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, inscricao_estadual) VALUES "
          "(770001, 'Joao Produtor', 'F', '123.456.789-09', 'MS', '28.123.456-7')");
    Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES "
          "(770001, '01', 'Nota Fiscal') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido) VALUES (770001, 80061)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "situacao, data_emissao, nota_complemento, serie_complemento, id_boletim_ocorrencia_dev, id_modelo_documento_efd, "
          "chave_acesso) VALUES "
          "(770010, 1, 770001, 55, '1', 'F', '2026-02-10', 40, '2', 770001, NULL, NULL), "
          "(770011, 1, 770001, 40, '2', 'F', '2025-12-03', NULL, NULL, NULL, 770001, NULL), "
          "(770001, 1, 99, 456, '1', 'F', '2026-01-02', NULL, NULL, NULL, NULL, '" + k1 + "')");
    Local("INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container, exportacao_indireta) VALUES "
          "(770001, 80061, 'MSKU1', 1)");
    Local("INSERT INTO erp_ven.container_export_indireta (id_container_export_indireta, id_container, sequencial_nota_entrada) "
          "VALUES (1, 770001, 770001)");
    // Its documents: the outgoing invoice, a cattle receipt's producer invoice with a key, and a
    // producer invoice typed by hand (model stored as 6, the property's town in MS).
    Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (770001, 'CAMPO GRANDE', 'MS')");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('79000-770', 770001)");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (770001, 'Joao Produtor', '987.654.321-00')");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, cep, inscricao_produtor) VALUES "
          "(770001, 770001, 'Fazenda Boa Vista', '79000-770', '28.999.111-0')");
    Local("INSERT INTO erp_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_entidade, chave_acesso) VALUES "
          "(770001, 770001, '" + kp + "')");
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_saida_relacionada, id_nota_fiscal_produtor, np_modelo_documento_fiscal, np_serie, "
          "np_numero_nota_fiscal_produtor, np_data_emissao, np_id_entidade, np_id_propriedade_rural) VALUES "
          "(770001, 770010, 'S', 80061, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
          "(770002, 770010, 'R', NULL, 770001, NULL, NULL, NULL, NULL, NULL, NULL), "
          "(770003, 770010, 'P', NULL, NULL, 6, '3', 321, '2026-01-15', 770001, 770001)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, incentivo_precoce) VALUES "
          "(770001, 770010, 1)");
    Local("INSERT INTO erp_pec.acerto_incentivo_precoce (sequencial_nota_entrada, numero_mapa) VALUES (770010, 'MAPA-2026-17')");

    const QStringList l = Escreve(8006002).NFe;
    EXPECT_EQ(Referencias(l),
              (QStringList{"INCLUIRPARTE=Nref", "CUF_BA11=50", "AAMM_BA12=2512", "CPF_BA14=12345678909", "IE_BA15=281234567",
                           "MOD_BA16=04", "SERIE_BA17=2", "NNF_BA18=40", "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + k8006001, "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + kp, "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "CUF_BA11=50", "AAMM_BA12=2601", "CPF_BA14=98765432100", "IE_BA15=289991110",
                           "MOD_BA16=04", "SERIE_BA17=3", "NNF_BA18=321", "SALVARPARTE=Nref",
                           "INCLUIRPARTE=Nref", "REFNFE_BA02=" + k1, "SALVARPARTE=Nref"}));
    EXPECT_EQ(Campo(l, QStringLiteral("XCAMPO_Z05")), "Precoce_MS");
    EXPECT_EQ(Campo(l, QStringLiteral("XTEXTO_Z06")), "MAPA-2026-17");

    // How the complemented invoice is named: by its key when it has one, a paper invoice of a
    // complementary invoice by its fields; an invoice already referenced as returned is not
    // referenced again as a related document.
    Local("INSERT INTO erp_nfe.nota_fiscal_devolucao (id_nota_fiscal_devolucao, id_nota_fiscal, chave_acesso, modelo) VALUES "
          "(770001, 8006002, '" + k8006001 + "', '55')");
    Local("UPDATE erp_nfe.nota_fiscal SET finalidade = 2 WHERE id_nota_fiscal = 8006002");
    // (The supplier is a person, who issues no model 01 invoice: the layout has no CPF for it.)
    const QStringList papel = Referencias(Escreve(8006002, {}, false).NFe);
    EXPECT_EQ(papel.mid(0, 9), (QStringList{"INCLUIRPARTE=Nref", "CUF_BA04=50", "AAMM_BA05=2512", "CNPJ_BA06=12345678909",
                                            "MOD_BA07=01", "SERIE_BA08=2", "NNF_BA09=40", "SALVARPARTE=Nref",
                                            "INCLUIRPARTE=Nref"}));
    EXPECT_EQ(papel.count("REFNFE_BA02=" + k8006001), 1);  // once, as the returned invoice
    Local("UPDATE erp_mat.nota_entrada SET chave_acesso = '" + kp.left(43) + "9' WHERE sequencial_nota_entrada = 770011");
    EXPECT_EQ(Referencias(Escreve(8006002).NFe).mid(0, 3),
              (QStringList{"INCLUIRPARTE=Nref", "REFNFE_BA02=" + kp.left(43) + "9", "SALVARPARTE=Nref"}));
}

TEST_F(NFeTX2Test, TechnicalResponsibleHashOnlyWhenSentAndInForce)
{
    // The published example of the hash rule: Base64 of the SHA-1 of the CSRT and the key.
    EXPECT_EQ(TEscritorNFe::HashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                     QStringLiteral("41180678393592000146558900000006041028190697")),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    QStringList log;
    TContextoNFe ctx;
    ctx.exibirLog = [&](const QString &t, const QColor &) { log << t; };
    ctx.csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    EXPECT_FALSE(Tem(Escreve(8006001, ctx).NFe, QStringLiteral("HASHCSRT_ZD09")));  // the issuer does not send it
    // The id of one digit is padded to the layout's two; the hash of the demo invoice's key
    // 43260311222333000181550010000011011100611011 worked by the published rule.
    Local("UPDATE erp_nfe.parametros SET envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '1' WHERE codigo_empresa = 1");
    const TNFe nfe = Escreve(8006001, ctx);
    ASSERT_EQ(nfe.chave_acesso, "43260311222333000181550010000011011100611011");
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("IDCSRT_ZD08")), "01");
    EXPECT_EQ(Campo(nfe.NFe, QStringLiteral("HASHCSRT_ZD09")), "sBmL3g9Dy1iU6HheeF63PNQRNa0=");
    EXPECT_TRUE(log.isEmpty());
    // Without a CSRT neither field goes, and the log says why.
    ctx.csrt.clear();
    const TNFe sem = Escreve(8006001, ctx);
    EXPECT_FALSE(Tem(sem.NFe, QStringLiteral("IDCSRT_ZD08")));
    EXPECT_FALSE(Tem(sem.NFe, QStringLiteral("HASHCSRT_ZD09")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Atenção! O emitente envia o hash do responsável técnico, mas o CSRT não está "
                                                 "instalado"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("a NF-e vai sem idCSRT e hashCSRT.")));
    ctx.csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    Local("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = localtimestamp + interval '1 day' "
          "WHERE codigo_tecnico = '2020.005' AND versao = 1.20");
    EXPECT_FALSE(Tem(Escreve(8006001, ctx).NFe, QStringLiteral("IDCSRT_ZD08")));  // the note not yet in force
}

TEST_F(NFeTX2Test, ExportAndTaxpayerObservationFollowTheBilling)
{
    Local("INSERT INTO erp_nfe.comercio_exterior (id_nota_fiscal, uf_embarque, local_embarque) VALUES (8006001, 'RS', 'Porto de Rio Grande')");
    Local("UPDATE erp_ven.pedido SET obs_cont = ' Filial Caxias ' WHERE sequencial_pedido = 80061");
    const QStringList l = Escreve(8006001).NFe;
    // The last instalment (1.207,43: the cent 2.414,85 leaves over two instalments of 1.207,42).
    const int fim = l.indexOf(QStringLiteral("VDUP_Y10=1207.43"));
    EXPECT_EQ(l.mid(fim + 1, 5), (QStringList{"SALVARCOBRANCA", "UFSAIDAPAIS_ZA02=RS", "XLOCEXPORTA_ZA03=Porto de Rio Grande",
                                              "XCAMPO_Z05=Filial", "XTEXTO_Z06=Filial Caxias"}));
    EXPECT_FALSE(Tem(l, QStringLiteral("UFEMBARQ_ZA02")));
    // Without them, nothing between the billing and the XML-download parties.
    const QStringList b = Escreve(8006002).NFe;
    EXPECT_EQ(b.at(b.indexOf(QStringLiteral("VDUP_Y10=725.00")) + 2), "INCLUIRITEM");
}

TEST_F(NFeTX2Test, AFailedStoreOfTheTextLeavesTheSendGoing)
{
    Local("CREATE FUNCTION pg_temp.recusa_tx2() RETURNS trigger LANGUAGE plpgsql AS "
          "$$ BEGIN RAISE EXCEPTION 'armazenamento recusado'; END $$");
    Local("CREATE TRIGGER recusa_tx2 BEFORE UPDATE OF arquivo_tx2 ON erp_nfe.nota_fiscal "
          "FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_tx2()");
    const TNFe nfe = Escreve(8006002);
    EXPECT_EQ(nfe.NFe.last(), "SALVAR");
    // The caller's transaction goes on: the invoice can still be put in processing.
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'P' WHERE id_nota_fiscal = 8006002");
    EXPECT_EQ(Local("SELECT situacao || coalesce(arquivo_tx2, '-') FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006002").toString(),
              "P-");
}

TEST_F(NFeTX2Test, ImportDeclarationOfAnIncomingInvoiceWithItsAdditions)
{
    SoEsquema();
    Local("INSERT INTO erp_nfe.item_nota_di (id_item_nota, numero_di, data_desembaraco, local_desembaraco, uf_desembaraco, "
          "via_transporte, despesas_aduaneiras, tipo_intermedio, uf_terceiro, documento_terceiro, codigo_exportador) VALUES "
          "(80060021, '2612345678', '2026-02-20', 'Porto de Itajai', 'SC', 1, 125.5, 1, 'SP', '11222333000181', 'EXP-77')");
    Local("INSERT INTO erp_nfe.item_nota_adicao (id_item_nota, numero_adicao, codigo_fabricante, desconto, numero_drawback) VALUES "
          "(80060021, 3, 'FAB-1', 0, NULL), (80060021, 1, 'FAB-2', 12.30, '20260000555')");
    // An outgoing invoice carries no import declaration.
    EXPECT_FALSE(Escreve(8006002).NFe.contains(QStringLiteral("INCLUIRPARTE=DI")));
    Local("UPDATE erp_nfe.nota_fiscal SET tipo_documento = 0 WHERE id_nota_fiscal = 8006002");
    const QStringList l = Escreve(8006002).NFe;
    const int i = l.indexOf(QStringLiteral("INCLUIRPARTE=DI"));
    ASSERT_GT(i, l.indexOf(QStringLiteral("NITEMPED_I61=000001")));
    EXPECT_EQ(l.mid(i, 25),
              (QStringList{"INCLUIRPARTE=DI", "NDI_I19=2612345678", "DDI_I20=2026-02-20", "XLOCDESEMB_I21=Porto de Itajai",
                           "UFDESEMB_I22=SC", "DDESEMB_I23=2026-02-20", "TPVIATRANSP_I23A=1", "VAFRMM_I23B=125.50",
                           "TPINTERMEDIO_I23C=1", "CEXPORTADOR_I24=EXP-77",
                           "INCLUIRPARTE=ADI", "NADICAO_I26=1", "NSEQADIC_I27=1", "CFABRICANTE_I28=FAB-2", "VDESCDI_I29=12.30",
                           "NDRAW_I29A=20260000555", "SALVARPARTE=ADI",
                           "INCLUIRPARTE=ADI", "NADICAO_I26=3", "NSEQADIC_I27=2", "CFABRICANTE_I28=FAB-1", "SALVARPARTE=ADI",
                           "SALVARPARTE=DI", "SALVARITEM", "INCLUIRPARTE=YA"}));
}

TEST_F(NFeTX2Test, BoxSaleAtTheInstallationThatSellsByBoxes)
{
    // Product 6202 (the DIFAL invoice's picanha) counted in boxes of 5 kg with a DUN-14.
    Local("UPDATE erp.parameters SET name = 'Fanterolbeef'");
    Local("UPDATE erp_ven.produto SET apuracao_quantidade_expedida = 1, quantidade_embalagem = 5 WHERE sequencial_produto = 6202");
    Local("INSERT INTO erp_ven.produto_ean (id_produto_ean, codigo_empresa, natureza, codigo, codigo_ean, padrao) VALUES "
          "(770001, 1, 'P', '10102', '17891234567892', '14'), (770002, 1, 'P', '10102', '17891234567891', '13')");
    struct Caso {
        const char *instalacao;
        QString uCom, qCom, vUnCom, cEAN;
    };
    for (const Caso &c : {Caso{"Fanterolbeef", "CX", "2.0000", "350.0000000000", "17891234567892"},
                          Caso{"Outra", "KG", "10.0000", "70.0000000000", "7898357410015"}}) {
        SCOPED_TRACE(c.instalacao);
        Local(QStringLiteral("UPDATE erp.parameters SET name = '%1'").arg(QLatin1String(c.instalacao)));
        const QStringList l = Escreve(8006002).NFe;
        EXPECT_EQ(Campo(l, QStringLiteral("UCOM_I09")), c.uCom);
        EXPECT_EQ(Campo(l, QStringLiteral("QCOM_I10")), c.qCom);
        EXPECT_EQ(Campo(l, QStringLiteral("VUNCOM_I10A")), c.vUnCom);
        EXPECT_EQ(Campo(l, QStringLiteral("CEAN_I03")), c.cEAN);
        EXPECT_EQ(Campo(l, QStringLiteral("QTRIB_I14")), "10.0000");  // the taxable unit stays
    }
    // A DUN-14 with a wrong check digit falls back to the item's EAN.
    Local("UPDATE erp.parameters SET name = 'FANTEROLBEEF'");
    Local("UPDATE erp_ven.produto_ean SET codigo_ean = '17891234567893' WHERE id_produto_ean = 770001");
    EXPECT_EQ(Campo(Escreve(8006002).NFe, QStringLiteral("CEAN_I03")), "7898357410015");
}

TEST_F(NFeTX2Test, IndirectExportPartsCarryRegistrationKeyAndQuantity)
{
    const QString k1 = QStringLiteral("43260199888777000166550010000004561000004569");
    const QString k2 = QStringLiteral("43260199888777000166550010000004571000004575");
    Local("UPDATE erp_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1 "
          "WHERE sequencial_categoria_pedido = 8001");
    Local("UPDATE erp_nfe.item_nota SET sequencial_item_pedido = 770001, numero_drawback = '20260000123' "
          "WHERE id_item_nota = 80060011");
    Local("UPDATE erp_nfe.item_nota SET numero_drawback = '20260000999' WHERE id_item_nota = 80060012");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, chave_acesso) VALUES "
          "(770001, 1, '" + k1 + "'), (770002, 1, '" + k2 + "'), (770003, 1, NULL)");
    Local("INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, "
          "sequencial_nota_entrada, quantidade_exportada, numero_re) VALUES "
          "(770001, 770001, 770001, 60, '2026123456789012'), (770002, 770001, 770002, 40, '202612345678'), "
          "(770003, 770001, 770003, 5, '202699999999')");
    const QStringList l = Escreve(8006001).NFe;
    const int i1 = l.indexOf(QStringLiteral("NITEMPED_I61=000001"));
    EXPECT_EQ(l.mid(i1 + 1, 15),
              (QStringList{"INCLUIRPARTE=detExport", "nDraw_I51=20260000123", "INCLUIRPARTE=ExportInd", "NRE_I53=202612345678",
                           "CHNFE_I54=" + k1, "QEXPORT_I55=60.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
                           "INCLUIRPARTE=detExport", "nDraw_I51=20260000123", "INCLUIRPARTE=ExportInd", "NRE_I53=202612345678",
                           "CHNFE_I54=" + k2, "QEXPORT_I55=40.0000", "SALVARPARTE=ExportInd"}));
    // The line whose entry invoice has no key is not sent; an item with a drawback act alone.
    EXPECT_EQ(l.at(i1 + 16), "SALVARPARTE=detExport");
    EXPECT_EQ(l.at(i1 + 17), "SALVARITEM");
    const int i2 = l.indexOf(QStringLiteral("NITEMPED_I61=000002"));
    EXPECT_EQ(l.mid(i2 + 1, 4), (QStringList{"INCLUIRPARTE=detExport", "nDraw_I51=20260000999", "SALVARPARTE=detExport",
                                             "SALVARITEM"}));
}

TEST_F(NFeTX2Test, ChecksStopTheWriter)
{
    SoEsquema();
    // No key.
    Local("UPDATE erp_nfe.nota_fiscal SET chave_acesso = NULL WHERE id_nota_fiscal = 8006002");
    EXPECT_EQ(Mensagem([&] { Escreve(8006002); }), "Atenção! A Chave de acesso não foi gerada corretamente!");
    // A natural-person issuer: series 920 to 969 only.
    struct Serie {
        const char *serie;
        bool aceita;
    };
    Local("UPDATE erp_ven.parametros SET tipo_pessoa = 'F' WHERE codigo_empresa = 1");
    for (const Serie s : {Serie{"919", false}, Serie{"920", true}, Serie{"969", true}, Serie{"970", false}}) {
        SCOPED_TRACE(s.serie);
        Local(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET serie = '%1' WHERE id_nota_fiscal = 8006001").arg(QLatin1String(s.serie)));
        EXPECT_EQ(Mensagem([&] { Escreve(8006001); }),
                  s.aceita ? QStringLiteral("<nenhum erro>")
                           : QStringLiteral("Atenção! Série %1 não permitida para emitente Pessoa Física. Para este tipo de "
                                            "emitente utilize série entre 920 e 969").arg(QLatin1String(s.serie)));
    }
    // An entry invoice of a category that moves no stock needs its reversal movement type.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada) "
          "VALUES (7701, 'Entrada simbolica', 'N') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_nfe.nota_fiscal SET tipo_documento = 0, origem = 'ES', categoria = 7701 WHERE id_nota_fiscal = 8006001");
    QStringList log;
    TContextoNFe ctx;
    ctx.exibirLog = [&](const QString &t, const QColor &) { log << t; };
    EXPECT_EQ(Mensagem([&] { Escreve(8006001, ctx); }),
              "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
              "Categoria da Nota!\rCategoria de Entrada: 7701-Entrada simbolica");
    EXPECT_EQ(log, QStringList{QStringLiteral("Validando Categoria da Nota de Entrada")});
}

TEST_F(NFeTX2Test, CardPaymentBlocksAndTheirGate)
{
    Local("UPDATE erp_fin.especie_cobranca SET cnpj_credenciadora = '01027058000191' WHERE id_especie_cobranca = 622");
    Local("UPDATE erp_ven.pedido SET id_especie_cobranca = 622 WHERE sequencial_pedido = 80061");
    Local("INSERT INTO erp_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data, "
          "valor, bandeira, codigo_autorizacao) VALUES (990001, 80061, 'F', '2026-03-09 10:00', 2414.85, 'american express', 'A1B2C3')");
    Local("UPDATE erp_ven.categoria_pedido SET cnpj_intermediador = '33444555000262', identificacao_perfil = 'LOJA-7' "
          "WHERE sequencial_categoria_pedido = 8001");
    Local("UPDATE erp_nfe.nota_fiscal SET forma_pgto_sefaz = '03', utiliza_intermediador = 1 WHERE id_nota_fiscal = 8006001");
    QStringList l = Escreve(8006001).NFe;
    const int ya = l.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
    ASSERT_GE(ya, 0);
    EXPECT_EQ(l.mid(ya, 10), (QStringList{"INCLUIRPARTE=YA", "TPAG_YA02=03", "VPAG_YA03=2414.85", "TPINTEGRA_YA04A=1",
                                          "CNPJ_YA05=33444555000262", "TBAND_YA06=03", "CAUT_YA07=A1B2C3", "VTROCO_YA09=0.00",
                                          "SALVARPARTE=YA", "INCLUIRPARTE=YB"}));
    EXPECT_EQ(l.mid(ya + 10, 3), (QStringList{"CNPJ_YB02=33444555000262", "IDCADINTTRAN_YB03=LOJA-7", "SALVARPARTE=YB"}));

    // A brand outside the table.
    Local("UPDATE erp_ven.historico_transacao_cartao SET bandeira = 'Bandeira Nova' WHERE id_historico_transacao_cartao = 990001");
    EXPECT_EQ(Campo(Escreve(8006001).NFe, QStringLiteral("TBAND_YA06")), "99");

    // Payment means 16 to 19 before the note's date: red line, back to typing, silent end.
    Local("UPDATE erp_nfe.nota_fiscal SET forma_pgto_sefaz = '17' WHERE id_nota_fiscal = 8006001");
    Local("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = localtimestamp + interval '1 day' "
          "WHERE codigo_tecnico = '2020.006' AND versao = 1.00");
    QStringList log;
    QList<QColor> cores;
    QList<int> digitacao;
    TContextoNFe ctx;
    ctx.exibirLog = [&](const QString &t, const QColor &c) { log << t; cores << c; };
    ctx.setarSituacaoNFeDigitacao = [&](int id) { digitacao << id; };
    EXPECT_EQ(Mensagem([&] { Escreve(8006001, ctx); }), "<abort>");
    ASSERT_FALSE(log.isEmpty());
    SCOPED_TRACE(log.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão "
                                                     "válidos a partir do dia ")));
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" para o ambiente de Homologação.")));
    EXPECT_EQ(cores.last(), QColor(Qt::red));
    EXPECT_EQ(digitacao, QList<int>{8006001});
}

// The environment (tpAmb) is the emitter's own parameters' (erp_nfe.parametros), never the sales
// parameters'; without it the document goes without tpAmb and the log says what is missing.
TEST_F(NFeTX2Test, TheEnvironmentIsTheEmittersParametersAndItsAbsenceIsLogged)
{
    const struct Caso {
        const char *nfe;     // erp_nfe.parametros
        const char *vendas;  // erp_ven.parametros, which the writer does not read
        const char *tpAmb;   // written; null: no tpAmb field
        bool homologacao;    // the recipient's name replaced by the homologation text
        const char *log;
    } casos[] = {
        {"1", "2", "1", false, nullptr},
        {"2", "1", "2", true, nullptr},
        {"NULL", "1", nullptr, false,
         "A empresa 1 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está informado nos parâmetros da "
         "NF-e (identificação do ambiente)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nfe) + "/" + c.vendas);
        Local(QStringLiteral("UPDATE erp_nfe.parametros SET identificacao_ambiente_nfe = %1 WHERE codigo_empresa = 1").arg(c.nfe));
        Local(QStringLiteral("UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = %1 WHERE codigo_empresa = 1").arg(c.vendas));
        QStringList log;
        TContextoNFe ctx;
        ctx.exibirLog = [&](const QString &t, const QColor &) { log << t; };
        const QStringList l = Escreve(8006001, ctx, c.tpAmb != nullptr).NFe;
        if (c.tpAmb)
            EXPECT_EQ(Campo(l, QStringLiteral("TPAMB_B24")), QLatin1String(c.tpAmb));
        else
            EXPECT_TRUE(Campo(l, QStringLiteral("TPAMB_B24")).isEmpty()) << Campo(l, QStringLiteral("TPAMB_B24")).toStdString();
        EXPECT_EQ(Campo(l, QStringLiteral("XNOME_E04")) == QLatin1String("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"),
                  c.homologacao);
        EXPECT_EQ(log.filter(QStringLiteral("ambiente da NF-e")), c.log ? QStringList{QString::fromUtf8(c.log)} : QStringList{})
            << log.join(QLatin1Char('|')).toStdString();
    }
}
