// The freight letters and fuel orders of the trips' CT-e. A freight letter is the payment document
// the issuing carrier gives the subcontracted vehicle owner: one A4 page with three stubs per
// letter (and per driver and cargo line). A real print is recorded per letter; later prints are
// reprints, real only for the users listed for second copies, drafts ("Sem Valor") for everyone
// else. The fuel orders of the trips print as "ORDEM DE ABASTECIMENTO" slips, two to a page.
#include "U_CTeTransmissao.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Preview.h"
#include "U_eDoc.h"
#include "U_CTeViagem.h"

#include "BoletoPdf.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace edoc {

namespace {

// The letters of the CT-e in key lists 1 and `chave` (6: never printed, 5: printed). Letters of
// a subcontractor that is the company's own fleet are left out.
QString SqlCartaFrete(int chave)
{
    // Builds the SQL for one vehicle of the trip in two halves joined by "|": the select columns,
    // then the join. The caller splits on that bar, so neither half may contain another one. For n
    // = 2 and CODIGO_VEICULO2 the alias is E2 and the columns are CODIGO_VEICULO2, MARCA_VEICULO2
    // and NUMERO_PLACA2; for n = 1 the code column carries no suffix, but the make and plate
    // columns do.
    const auto veiculo = [](int n, const QString &coluna) {
        const QString e = QStringLiteral("E%1").arg(n);
        return QStringLiteral("%1.CODIGO_EQUIPAMENTO AS CODIGO_VEICULO%2, SUBSTR(%1.DESCRICAO, 1, 30) AS MARCA_VEICULO%3, "
                              "%1.NUMERO_PLACA AS NUMERO_PLACA%3, NULL::text AS CIDADE_PLACA%3, NULL::text AS UF_PLACA%3")
            .arg(e, n == 1 ? QString() : QString::number(n), QString::number(n))
            + QStringLiteral("|") + QStringLiteral("LEFT JOIN ERP_FRO.EQUIPAMENTO %1 ON %1.CODIGO_EQUIPAMENTO = V.%2").arg(e, coluna);
    };
    // Both lists grow in the same pass, so the alias used by a column group has its join in the
    // other list. They are set into the statement together, as markers %10 and %11.
    QStringList colunas, juncoes;
    int n = 1;
    // The order of the names gives the plate its number on the letter. The joins are left joins,
    // so a trip with a single vehicle still returns its row, with the other three plates null.
    for (const char *c : {"CODIGO_VEICULO", "CODIGO_VEICULO2", "CODIGO_VEICULO3", "CODIGO_VEICULO4"}) {
        const QStringList partes = veiculo(n++, QString::fromLatin1(c)).split(QLatin1Char('|'));
        colunas << partes.at(0);
        juncoes << partes.at(1);
    }
    // The payer's data sits in the columns of whichever party pays. Papers 0 to 3 read that
    // party's columns, and other values, null included, read the payer's own. With the suffix
    // CIDADE and TOMADOR_PAPEL 3, the result is C.DESTINATARIO_CIDADE under the name
    // TOMADOR_CIDADE.
    const auto tomador = [](const QString &sufixo, const QString &apelido) {
        return QStringLiteral("CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_%1 WHEN 1 THEN C.EXPEDIDOR_%1 WHEN 2 THEN C.RECEBEDOR_%1 "
                              "WHEN 3 THEN C.DESTINATARIO_%1 ELSE C.TOMADOR_%1 END AS %2")
            .arg(sufixo, apelido);
    };
    // The markers are filled in two calls because one call takes nine texts here: the first
    // replaces %1 to %9, and the second fills the lowest ones left, %10 to %12. A new marker must
    // keep that order, and a percent sign followed by a digit in the SQL would be taken for one.
    // Zero replaces a null charge, since one null term would make the whole balance null. A CT-e
    // must be in key list 1 and also in the list given by `chave`, so both have to be filled
    // before the query opens.
    return QStringLiteral(R"SQL(
SELECT F.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO,
       LPAD(CAST(CAST(C.SERIE::text || C.NUMERO_DOCUMENTO::text AS numeric) AS text), 13, '0') AS NUMERO_CARTA_FRETE,
       C.DATA_EMISSAO, VP.ID_CTE_VIAGEM, VP.REGISTRO_CIOT,
       F.TOTAL_SUBCONTRATACAO, NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) AS VALOR_SEGURO,
       NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) AS VALOR_PEDAGIO, NVL(VP.VALOR_INSS_SUBCONTRATADO, 0) AS VALOR_INSS,
       NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) AS VALOR_SISTSENAT, NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0) AS VALOR_IRRF,
       (SELECT FU.NOME FROM ERP_RH.FUNCIONARIO FU WHERE UPPER(FU.USERNAME) = UPPER(SESSION_USER) LIMIT 1) AS FUNCINARIO,
       C.EMITENTE_ID_ENTIDADE, C.EMITENTE_RAZAO_SOCIAL, C.EMITENTE_NOME_FANTASIA, C.EMITENTE_CNPJ, C.EMITENTE_INSCRICAO_ESTADUAL,
       C.EMITENTE_LOGRADOURO, C.EMITENTE_NUMERO, C.EMITENTE_LOGRADOURO || ' - ' || C.EMITENTE_NUMERO AS EMITENTE_LOGRADOURO_COMPLETO,
       C.EMITENTE_CEP, C.EMITENTE_CIDADE, C.EMITENTE_UF,
       C.EMITENTE_CEP || ' - ' || C.EMITENTE_CIDADE || ' - ' || C.EMITENTE_NUMERO AS EMITENTE_CEP_COMPLETO,
       C.TOMADOR_PAPEL, %1, %2, %3, %4, %5, %6, %7, %8, %9,
       M.NOME AS MOTORISTA_NOME, M.CPF AS MOTORISTA_CPF, NULL::text AS MOTORISTA_RG, NULL::text AS MOTORISTA_FONE,
       NULL::text AS MOTORISTA_CIDADE, NULL::text AS MOTORISTA_UF, NULL::text AS MOTORISTA_CNH, NULL::text AS NUMERO_PIS,
       NULL::date AS MOTORISTA_VALIDADE_CNH,
       C.SUBCONTRATADO_ID_ENTIDADE, S.NOME AS SUBCONTRATADO_NOME, S.LOGRADOURO || ', ' || S.NUMERO AS SUBCONTRATADO_ENDERECO,
       S.CIDADE AS SUBCONTRATADO_CIDADE, S.UF AS SUBCONTRATADO_UF, S.FONE AS SUBCONTRATADO_FONE,
       S.CPF_CNPJ AS SUBCONTRATADO_CPF_CNPJ, S.RG_INSCRICAO AS SUBCONTRATADO_RG_INSCRICAO,
       NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) AS SUBCONTRATADO_ADIANTAMENTO,
       C.EXPEDIDOR_RAZAO_SOCIAL || ' - ' || C.EXPEDIDOR_LOGRADOURO AS EXPEDIDOR,
       C.RECEBEDOR_RAZAO_SOCIAL || ' - ' || C.RECEBEDOR_LOGRADOURO AS RECEBEDOR,
       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA,
       TO_CHAR(G.QUANTIDADE, 'FM999999999990.999') || ' ' || G.UNIDADE_MEDIDA AS QUANTIDADE,
       (SELECT STRING_AGG(COALESCE(D.NUMERO, SUBSTR(D.CHAVE_ACESSO, 26, 9)), ',' ORDER BY D.ID_CTE_DOCUMENTO)
          FROM ERP_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = C.ID_CTE) AS NOTA_FISCAL,
       C.VALOR_PRESTACAO_SERVICO_TOTAL,
       F.VALOR_SUBCONTRATACAO AS VALOR_COMBINADO, F.QUANTIDADE_ENTREGUE, F.PERCENTUAL_TOLERANCIA, F.TIPO_TOLERANCIA,
       %10,
       NVL(F.OUTROS_DESCONTOS, 0) AS OUTROS_DESCONTOS,
       F.TOTAL_SUBCONTRATACAO - NVL(VP.VALOR_INSS_SUBCONTRATADO, 0) - NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0)
         - NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) - NVL(VP.CARTA_FRETE_PEDAGIO_VALOR, 0) - NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0)
         - NVL(VP.CARTA_FRETE_SEGURO_VALOR, 0) AS SALDO_RECEBER
  FROM ERP_FIS.CTE C
  JOIN ERP_FIS.CTE_CARTA_FRETE F ON F.ID_CTE = C.ID_CTE
  JOIN ERP_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN ERP_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  LEFT JOIN ERP_FIS.CTE_MOTORISTA M ON M.ID_CTE = C.ID_CTE
  LEFT JOIN ERP_FIS.CTE_CARGA G ON G.ID_CTE = C.ID_CTE
  LEFT JOIN ERP_VEN.ENTIDADE S ON S.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE
  %11
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
   AND C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = %12)
   AND NOT EXISTS (SELECT 1 FROM ERP_VEN.ENTIDADE X
                     JOIN ERP_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = X.ID_ENTIDADE
                     JOIN ERP_FIS.EMPRESA EM ON ERP.SO_NUMERO(EM.CNPJ) = ERP.SO_NUMERO(X.CPF_CNPJ)
                    WHERE X.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE)
 ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, M.ID_CTE_MOTORISTA, G.ID_CTE_CARGA)SQL")
        .arg(tomador(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("TOMADOR_RAZAO_SOCIAL")),
             QStringLiteral("CASE C.TOMADOR_PAPEL WHEN 0 THEN C.REMETENTE_NOME_FANTASIA WHEN 1 THEN C.EXPEDIDOR_RAZAO_SOCIAL "
                            "WHEN 2 THEN C.RECEBEDOR_RAZAO_SOCIAL WHEN 3 THEN C.DESTINATARIO_RAZAO_SOCIAL "
                            "ELSE C.TOMADOR_NOME_FANTASIA END AS TOMADOR_NOME_FANTASIA"),
             tomador(QStringLiteral("CNPJ"), QStringLiteral("TOMADOR_CNPJ")),
             tomador(QStringLiteral("INSCRICAO_ESTADUAL"), QStringLiteral("TOMADOR_INSCRICAO_ESTADUAL")),
             tomador(QStringLiteral("LOGRADOURO"), QStringLiteral("TOMADOR_LOGRADOURO")),
             tomador(QStringLiteral("NUMERO"), QStringLiteral("TOMADOR_NUMERO")),
             tomador(QStringLiteral("CEP"), QStringLiteral("TOMADOR_CEP")),
             tomador(QStringLiteral("CIDADE"), QStringLiteral("TOMADOR_CIDADE")),
             tomador(QStringLiteral("UF"), QStringLiteral("TOMADOR_UF")))
        .arg(colunas.join(QStringLiteral(",\n       ")), juncoes.join(QStringLiteral("\n  ")), QString::number(chave));
}

// The second section of the mask gives negative amounts a leading minus, which a balance needs
// when the deductions exceed the total. Zero falls under the first section and prints with its two
// decimals.
QString Dinheiro(double v) { return FormatFloat(QStringLiteral("#,0.00;-#,0.00"), v); }

}  // namespace

// ---- the letter report -----------------------------------------------------------------------

TRelatorioCartaFrete::TRelatorioCartaFrete(TQuery *dados, bool rascunho, bool retiraCabecalho)
    : m_rascunho(rascunho)
{
    // The CIOT texts are chosen from the row the data stands on when the print starts.
    dados->First();
    // The value is read once, so all pages of the report share the texts chosen from it. An empty
    // result counts as having no CIOT, and no field is read from it. Trimming makes a registration
    // of blanks count as none.
    const QString ciot = dados->IsEmpty() ? QString() : dados->FieldByName(QStringLiteral("REGISTRO_CIOT"))->AsString().trimmed();
    m_ciot = !ciot.isEmpty();
    const QStringList avisoCiot = {QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                                   QStringLiteral("REGISTRO NO CIOT: ") + ciot};
    if (m_ciot) {
        ppMemo1 = ppMemo2 = ppMemo3 = avisoCiot;
        pplblcontrato = QStringLiteral("CONTRATO DE TRANSPORTES");
        ppLabel278 = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        // Without a CIOT each stub carries its own notice: the first tells the payer of the
        // advance what to check, the second says it is not valid for receiving freight, the third
        // limits the exchange to 10 days from issue. The order must match the stub order in
        // DesenhaPagina.
        ppMemo1 = {QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"),
                   QStringLiteral("PLACA E DADOS DO MOTORISTA")};
        ppMemo2 = {QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")};
        ppMemo3 = {QStringLiteral("A T E N Ç Ã O"), QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"),
                   QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")};
        pplblcontrato = QStringLiteral("CARTA FRETE");
        ppLabel278.clear();
    }
    // The header rule: with a CIOT the header shows; without, issuer data, logos and titles go.
    m_cabecalho = !retiraCabecalho || m_ciot;
    if (retiraCabecalho)
        pplblcontrato.clear();
    // One page is made per row, and the query gives a row per driver and cargo line: a letter with
    // two drivers and three cargo lines yields six pages. The loop starts from the First() above
    // and leaves the query at its end, so whoever reads the rows afterwards has to rewind. Drawing
    // works from m_paginas and does not go back to the query.
    for (; !dados->Eof(); dados->Next()) {
        Pagina p;
        const auto t = [dados](const char *c) { return dados->FieldByName(QString::fromLatin1(c))->AsString(); };
        const auto v = [dados](const char *c) { return Dinheiro(dados->FieldByName(QString::fromLatin1(c))->AsFloat()); };
        // The number is series and document number joined, stripped of leading zeros and padded to
        // 13 places: series 1 with document 12345 gives 112345, then 0000000112345.
        p.numero = t("NUMERO_CARTA_FRETE");
        // Only the issuer's five lines depend on the header rule. The letter number, the trip and
        // the CT-e key are appended afterwards in either case, so a letter on preprinted paper can
        // still be identified.
        if (m_cabecalho)
            p.cabecalho = {t("EMITENTE_RAZAO_SOCIAL"), QStringLiteral("CNPJ: ") + t("EMITENTE_CNPJ"),
                           QStringLiteral("Inscr. Estadual: ") + t("EMITENTE_INSCRICAO_ESTADUAL"),
                           QStringLiteral("Endereço: ") + t("EMITENTE_LOGRADOURO_COMPLETO"),
                           QStringLiteral("CEP: ") + t("EMITENTE_CEP_COMPLETO")};
        p.cabecalho << QStringLiteral("Nº ") + p.numero << QStringLiteral("Viagem: ") + t("ID_CTE_VIAGEM")
                    << QStringLiteral("Chave CT-e: ") + t("CHAVE_ACESSO");
        // Each group of texts goes into a single arg call, so a percent sign inside a name or
        // address is not taken for a marker. The call to simplified() removes the gaps left by
        // absent plates: with one vehicle the line ends right after its plate. The invoice list
        // uses an invoice's number, or 9 digits of its access key from position 26 when the number
        // is null.
        p.comuns = {QStringLiteral("Proprietário: %1 - %2 - %3/%4 CNPJ/CPF: %5 IE/RG: %6")
                        .arg(t("SUBCONTRATADO_NOME"), t("SUBCONTRATADO_ENDERECO"), t("SUBCONTRATADO_CIDADE"),
                             t("SUBCONTRATADO_UF"), t("SUBCONTRATADO_CPF_CNPJ"), t("SUBCONTRATADO_RG_INSCRICAO")),
                    QStringLiteral("Motorista: %1 CPF: %2").arg(t("MOTORISTA_NOME"), t("MOTORISTA_CPF")),
                    QStringLiteral("Veículos: %1 %2 %3 %4").arg(t("NUMERO_PLACA1"), t("NUMERO_PLACA2"), t("NUMERO_PLACA3"), t("NUMERO_PLACA4")).simplified(),
                    QStringLiteral("Mercadoria: %1  Valor: %2  Quantidade: %3  Notas: %4")
                        .arg(t("PRODUTO_PREDOMINANTE"), v("VALOR_TOTAL_CARGA"), t("QUANTIDADE"), t("NOTA_FISCAL")),
                    QStringLiteral("Coleta: ") + t("EXPEDIDOR"), QStringLiteral("Entrega: ") + t("RECEBEDOR")};
        p.adiantamento = v("SUBCONTRATADO_ADIANTAMENTO");
        p.deducoes = {QStringLiteral("Seguro: ") + v("VALOR_SEGURO"), QStringLiteral("Pedágio: ") + v("VALOR_PEDAGIO"),
                      QStringLiteral("IRRF: ") + v("VALOR_IRRF"), QStringLiteral("INSS: ") + v("VALOR_INSS"),
                      QStringLiteral("SEST/SENAT: ") + v("VALOR_SISTSENAT"), QStringLiteral("Outros: ") + v("OUTROS_DESCONTOS")};
        p.combinado = v("VALOR_COMBINADO");
        p.total = v("TOTAL_SUBCONTRATACAO");
        p.tolerancia = t("TIPO_TOLERANCIA");
        // The balance comes ready from the query: the total less INSS, SEST/SENAT, advance, toll,
        // IRRF and insurance. With a total of 5000.00, INSS 100.00, SEST/SENAT 25.00, an advance
        // of 2000.00, toll 150.00, IRRF 50.00 and insurance 75.00, it prints 2600.00.
        p.saldo = v("SALDO_RECEBER");
        p.funcionario = t("FUNCINARIO");
        m_paginas << p;
    }
}

// Turns the 13-place letter number into the 12 digits handed to the EAN-13 drawing: 0000000112345
// becomes 000000112345. An empty result tells the caller to draw no bar code.
QString CodigoBarrasCartaFrete(const QString &numero)
{
    // Series and number joined never fill the 13th digit: its 12 right digits are the number,
    // and the 13th becomes the check digit a scanner requires.
    const QString n = numero.trimmed();
    // A leading zero is required because the first digit is dropped; with another digit there, two
    // different letters could end up with the same code. Text that is shorter, longer or not
    // numeric is refused by the same test.
    static const QRegularExpression treze(QStringLiteral("^0\\d{12}$"));
    return treze.match(n).hasMatch() ? n.mid(1) : QString();
}

QPageLayout TRelatorioCartaFrete::LayoutPagina(int)
{
    // The margins are zero, so the blank border comes from the offsets in DesenhaPagina, which
    // start the frames 20 units from the left and the top.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// Draws the three stubs of one letter from the same page data; what differs between them is the
// title, the notice and the money lines. The loop index picks the title and the notice, so both
// lists need three entries.
void TRelatorioCartaFrete::DesenhaPagina(QPainter &painter, int pagina)
{
    const Pagina &p = m_paginas.at(pagina);
    QFont fonte = painter.font();
    fonte.setPointSizeF(7);
    // The third title is put together from two label texts, either of which may be empty; trimming
    // removes the space that would then be left at one end.
    const QStringList titulos = {QStringLiteral("ADIANTAMENTO DE FRETE"), QStringLiteral("MOTORISTA"),
                                 (pplblcontrato + QLatin1Char(' ') + ppLabel278).trimmed()};
    const QList<QStringList> memos = {ppMemo1, ppMemo2, ppMemo3};
    const int altura = 360;
    for (int canhoto = 0; canhoto < 3; ++canhoto) {
        // The frames start at 20, 390 and 760, and the last one ends at 1120. A taller frame moves
        // the two lower stubs down by one and two times the increase, so the page height has to be
        // checked with it.
        const int y0 = 20 + canhoto * (altura + 10);
        // The font is set again for each stub because the draft mark of the stub before leaves the
        // 48-point bold font in the painter.
        painter.setFont(fonte);
        painter.drawRect(20, y0, 754, altura);
        int y = y0 + 4;
        QStringList linhas = p.cabecalho;
        // Without the header the first two stubs lose their titles. The third keeps its title line
        // even when the text is empty, which then leaves a blank first line.
        if (m_cabecalho || canhoto == 2)
            linhas.prepend(titulos.at(canhoto));
        linhas << p.comuns;
        // The first stub serves the advance alone, so it shows that amount and the employee's name
        // but not the agreed freight or the balance. The other two carry the full account. A
        // tolerance type of T marks the first box and P the second; another value leaves both
        // blank.
        if (canhoto == 0)
            linhas << QStringLiteral("Adiantamento: ") + p.adiantamento << QStringLiteral("Reimpresso por: ") + p.funcionario;
        else
            linhas << QStringLiteral("Frete combinado: ") + p.combinado
                   << QStringLiteral("Quebra: [%1] Total  [%2] Diferença")
                          .arg(p.tolerancia == QLatin1String("T") ? QStringLiteral("X") : QStringLiteral(" "),
                               p.tolerancia == QLatin1String("P") ? QStringLiteral("X") : QStringLiteral(" "))
                   << QStringLiteral("Valor do Frete: ") + p.total << QStringLiteral("Adiantamento: ") + p.adiantamento
                   << p.deducoes.join(QStringLiteral("  ")) << QStringLiteral("Saldo a Receber: ") + p.saldo;
        // The fullest stub has 21 lines: the title, 8 header lines, 6 common ones and 6 of the
        // account. At 13 units each they take 273 of the 360 units of the frame, which is the room
        // left for new lines. A text wider than the 540 units is not wrapped.
        for (const QString &l : std::as_const(linhas)) {
            painter.drawText(QRect(26, y, 540, 13), l);
            y += 13;
        }
        // The notice has its own counter because it stands beside the text, from 570 on, where the
        // left column has ended at 566. Its longest form, three lines, ends at 43 units below the
        // frame top, above the bar code at 60.
        int ym = y0 + 4;
        for (const QString &l : memos.at(canhoto)) {
            painter.drawText(QRect(570, ym, 200, 13), Qt::AlignRight, l);
            ym += 13;
        }
        // The number beside it as an EAN-13 bar code.
        const QString barras = CodigoBarrasCartaFrete(p.numero);
        if (!barras.isEmpty()) {
            // The bar code routine works in millimetres while the page is laid out in report
            // units, so its position is divided by this factor.
            constexpr double kUnidadesPorMm = erp::relatorio::kUnidadesPorPolegada / 25.4;
            erp::boleto::DesenhaCodigoBarras(painter, kUnidadesPorMm, erp::boleto::TSimbologiaBarras::EAN13, barras,
                                             600 / kUnidadesPorMm, (y0 + 60) / kUnidadesPorMm, 0.33, 10);
        }
        // The mark is drawn last and therefore lies over the text, in light grey so the figures
        // stay readable. It is repeated in each stub, since the stubs are separate papers once
        // cut. The pen goes back to black for the next frame.
        if (m_rascunho) {
            QFont marca = fonte;
            marca.setPointSizeF(48);
            marca.setBold(true);
            painter.setFont(marca);
            painter.setPen(QColor(180, 180, 180));
            painter.drawText(QRect(20, y0, 754, altura), Qt::AlignCenter, QStringLiteral("Sem Valor"));
            painter.setPen(Qt::black);
        }
    }
}

// ---- the letter run --------------------------------------------------------------------------

namespace {

// Prints (PDF to the printer through the desktop) or previews one letter report; true when the
// printer accepted the job.
bool produz(TF_eDoc &f, TRelatorio &relatorio, bool imprimir)
{
    if (imprimir) {
        // The time in the name goes down to the millisecond, so the first prints and the reprints
        // of one run get separate files.
        const QString arquivo = f.GetNomeDiretorioTemp() + QStringLiteral("CartaFrete")
            + FormatDateTime(QStringLiteral("ddmmyyyyhhnnsszzz"), Now()) + QStringLiteral(".pdf");
        erp::relatorio::GravaPDF(relatorio, arquivo);
        return ImprimeArquivo(arquivo);
    }
    auto *preview = CreateForm<TF_Preview>(&f);
    // The guard frees the preview form when Execute returns and also when it throws.
    struct Libera {
        TF_Preview *p;
        ~Libera() { p->Free(); }
    } libera{preview};
    preview->Execute(&relatorio);
    // A preview answers false, which is what keeps the callers from recording it as a print.
    return false;
}

// Tells whether the issuer has asked for letters without the header. An issuer with no parameter
// row keeps the header, the same as one whose option is not 1.
bool retiraCabecalho(qint64 emitente)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM ERP_VEN.PARAMETROS WHERE SEQUENCIAL_TRANSPORTADORA = :EMITENTE "
                                 "AND RETIRAR_CABECALHO_CARTA_FRETE = 1"));
    q.ParamByName(QStringLiteral("EMITENTE"))->SetAsLargeInt(emitente);
    q.Open();
    return !q.IsEmpty();
}

}  // namespace

// Runs in two passes over the selected CT-e: first prints, then reprints. The selection fills key
// list 1, and the loop below sorts its CT-e into list 6 (not printed) or 5 (printed), from which
// the two queries read. That split is made before anything prints, so a letter recorded in the
// first pass does not return as a reprint in the second.
void TControleCTe::imprimeCartaFrete(bool p_imprimir)
{
    // Both lists are emptied first because entries of an earlier run would otherwise print again.
    // List 5 is also filled by previewAbastecimentoViagem.
    LimpaClausulaIn(5);
    LimpaClausulaIn(6);
    // Keeps the operation buttons off for the whole run. The destructor turns them on again on
    // each way out: the normal end, the early returns and the exception raised by Abort().
    struct Botoes {
        TF_eDoc &f;
        explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
        ~Botoes() { f.habilitaBotoesOperacao(true, false); }
    } botoes(f);
    TQuery *selecao = selecionarCTe();
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
        Abort();
    }
    // One issuer decides the header for the whole run: the one in the last row of the selection,
    // since the loop overwrites the value.
    qint64 emitente = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        emitente = selecao->FieldByName(QStringLiteral("EMITENTE_ID_ENTIDADE"))->AsLargeInt();
        // Authorization is required only for emission form 1. A CT-e of that form in situation D
        // is reported and left out, while one of another form goes on whatever its situation. The
        // refusal skips that document and the remaining ones still print.
        if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")
            && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            MessageDlg(QStringLiteral("O CT-e ") + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                           + QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                       mtWarning, {mbOK});
            continue;
        }
        InsereClausulaIn(selecao->FieldByName(QStringLiteral("IMPRESSA"))->AsInteger() == 1 ? 5 : 6,
                         selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
    }
    Q_CartaFreteImpressa->Close();
    Q_CartaFreteImpressa->SQL.SetText(SqlCartaFrete(5));
    Q_CartaFreteImpressa->Open();
    Q_CartaFrete->Close();
    Q_CartaFrete->SQL.SetText(SqlCartaFrete(6));
    Q_CartaFrete->Open();
    // Set only after both queries have opened, because geraNotaEntradaCartaFrete walks their rows.
    m_cartaFreteExecutada = true;
    const bool semCabecalho = retiraCabecalho(emitente);
    if (!Q_CartaFrete->IsEmpty()) {
        auto relatorio = std::make_shared<TRelatorioCartaFrete>(Q_CartaFrete, false, semCabecalho);
        ultimaCartaFrete = relatorio;
        // A letter counts as printed once the printer took it; a preview records nothing.
        if (produz(f, *relatorio, p_imprimir)) {
            // A letter repeats in the rows once per driver and cargo line, so its key is collected
            // once: six pages of one letter make one print record. The report has left the query
            // at its end, hence the First().
            QList<qint64> cartas;
            for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
                if (!cartas.contains(Q_CartaFrete->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsLargeInt()))
                    cartas << Q_CartaFrete->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsLargeInt();
            for (qint64 c : std::as_const(cartas))
                registrarImpressaoCartaFrete(c);
        }
    }
    if (Q_CartaFreteImpressa->IsEmpty())
        return;
    // Reprints: for real only by the users listed for second copies, and only when they say so.
    TQuery segundaVia;
    // The list is matched against the database session's user, trimmed and in upper case, so names
    // have to be stored in upper case to be found.
    segundaVia.SQL.SetText(QStringLiteral("SELECT 1 FROM ERP_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(UPPER(SESSION_USER))"));
    segundaVia.Open();
    // Draft is the starting value: a user who is not listed gets no question and receives the
    // reprint marked as without value.
    bool rascunho = true;
    if (!segundaVia.IsEmpty()) {
        QStringList numeros;
        // The number is shown without its padding, 0000000112345 as 112345, and repeated rows of
        // the same letter are reduced to one entry.
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
            numeros << FormatFloat(QStringLiteral("#0"), Q_CartaFreteImpressa->FieldByName(QStringLiteral("NUMERO_CARTA_FRETE"))->AsFloat());
        numeros.removeDuplicates();
        auto *dialogo = CreateForm<TF_ReimpressaoCartaFrete>(&f);
        struct Libera {
            TF_ReimpressaoCartaFrete *d;
            ~Libera() { d->Free(); }
        } libera{dialogo};
        dialogo->lblTexto->SetCaption(QStringLiteral("Carta Frete  Nº [") + numeros.join(QStringLiteral(", "))
                                      + QStringLiteral("] já impressa.\rDeseja reimprimir?"));
        // Closing the window counts as a refusal, like the No button. It ends only the reprints;
        // first prints made above stay printed and recorded.
        if (dialogo->ShowModal() != mrYes)
            return;
        rascunho = dialogo->chkRascunho->Checked();
    }
    auto relatorio = std::make_shared<TRelatorioCartaFrete>(Q_CartaFreteImpressa, rascunho, semCabecalho);
    ultimaCartaFrete = relatorio;
    // A reprint is recorded only when the printer took it and it was not a draft. The printing
    // comes first in the condition because it must happen for drafts too.
    if (produz(f, *relatorio, p_imprimir) && !rascunho) {
        QList<qint64> cartas;
        for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
            if (!cartas.contains(Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsLargeInt()))
                cartas << Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsLargeInt();
        for (qint64 c : std::as_const(cartas))
            registrarImpressaoCartaFrete(c);
    }
}

// Adds one row per print with the user and the server's time, so a real reprint adds a further row
// and leaves the earlier ones as they were. The key is that of the letter, not of the CT-e.
void TControleCTe::registrarImpressaoCartaFrete(qint64 sequencialCartaFrete)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO ERP_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)\n"
        "VALUES (:ID, :CARTA, :USUARIO, :DATA)"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_FIS.SQ_CTE_CARTA_FRETE_EMISSAO")));
    q.ParamByName(QStringLiteral("CARTA"))->SetAsLargeInt(sequencialCartaFrete);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
    q.ExecSQL();
}

// Works on the rows left open by the last imprimeCartaFrete, so that run has to come first. First
// prints go straight to the database function that generates the entry note; reprints go there
// only when their letter has no note yet.
void TControleCTe::geraNotaEntradaCartaFrete()
{
    if (!m_cartaFreteExecutada)
        return;
    // The function is called for its effect and its result is not read, which is why a SELECT goes
    // through ExecSQL.
    const auto gera = [](qint64 id) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT ERP_FIS.PKG_CTE__GERAR_NOTA_ENTRADA_CARTA_FRETE(:ID_CTE)"));
        q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id);
        q.ExecSQL();
    };
    for (Q_CartaFrete->First(); !Q_CartaFrete->Eof(); Q_CartaFrete->Next())
        gera(Q_CartaFrete->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
    // A null answer means no entry note refers to this letter. The test keeps a second print from
    // generating another note for a letter that already has one.
    for (Q_CartaFreteImpressa->First(); !Q_CartaFreteImpressa->Eof(); Q_CartaFreteImpressa->Next())
        if (RetornaCampo(QStringLiteral("erp_mat.nota_entrada"), QStringLiteral("sequencial_nota_entrada"),
                         QStringLiteral("sequencial_carta_frete"),
                         Q_CartaFreteImpressa->FieldByName(QStringLiteral("SEQUENCIAL_CARTA_FRETE"))->AsString())
                .isNull())
            gera(Q_CartaFreteImpressa->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
}

// ---- fuel orders -----------------------------------------------------------------------------

TRelatorioAbastecimento::TRelatorioAbastecimento(TQuery *dados)
{
    int n = 0;
    // The texts are copied into m_ordens because the query is a local of
    // previewAbastecimentoViagem, while the report is kept in ultimoAbastecimento after that
    // method returns.
    for (dados->First(); !dados->Eof(); dados->Next()) {
        const auto t = [dados](const char *c) { return dados->FieldByName(QString::fromLatin1(c))->AsString(); };
        Ordem o;
        o.linhas = {t("RAZAO_SOCIAL_EMITENTE"), t("P_CNPJ_INSCRICAO_EMITENTE"), t("P_ENDERECO_EMITENTE"), t("P_FONE_EMITENTE"),
                    QStringLiteral("ORDEM DE ABASTECIMENTO  Nº ") + t("CODIGO_ORDEM_ABASTECIMENTO"), QStringLiteral("DATA: ") + t("DATA"),
                    QStringLiteral("POSTO: ") + t("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("LOCAL: ") + t("CIDADE_UF_FORNECEDOR"),
                    QStringLiteral("PLACAS: ") + t("NUMERO_PLACA"), QStringLiteral("MOTORISTA: ") + t("NOME_MOTORISTA"),
                    QStringLiteral("CPF: ") + t("CPF_MOTORISTA"), QStringLiteral("QUANTIDADE: ") + t("QUANTIDADE"),
                    QStringLiteral("COMBUSTÍVEL: ") + t("DESCRICAO_COMBUSTIVEL"), QStringLiteral("Observação:"),
                    t("DESC_NOME_MOTORISTA") + QStringLiteral("   ") + t("DESC_CPF_MOTORISTA"),
                    t("RAZAO_SOCIAL_EMITENTE") + QStringLiteral("   ") + t("NOME_GERENTE")};
        // The divider follows the first, third, fifth order...: between the two of a page.
        o.divisoria = (++n) % 2 == 1;
        m_ordens << o;
    }
}

// Rounds up to whole pages: 3 orders need 2 pages, 4 also need 2, and an empty report has 0.
int TRelatorioAbastecimento::QuantidadePaginas() { return int((m_ordens.size() + 1) / 2); }

QPageLayout TRelatorioAbastecimento::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioAbastecimento::DesenhaPagina(QPainter &painter, int pagina)
{
    QFont fonte = painter.font();
    fonte.setPointSizeF(9);
    painter.setFont(fonte);
    for (int i = 0; i < 2; ++i) {
        // Page 0 holds orders 0 and 1, page 1 holds 2 and 3. With an odd count the last page has
        // one slip, and the check below stops before reading past the list.
        const int indice = pagina * 2 + i;
        if (indice >= m_ordens.size())
            break;
        const Ordem &o = m_ordens.at(indice);
        // The slips start at 30 and 590. The 16 lines of 18 units take 288, well above the
        // divider, which lies 540 below the start of the slip: at 570 for the upper one.
        int y = 30 + i * 560;
        for (const QString &l : o.linhas) {
            painter.drawText(QRect(40, y, 700, 16), l);
            y += 18;
        }
        if (o.divisoria)
            painter.drawLine(20, 30 + i * 560 + 540, 774, 30 + i * 560 + 540);
    }
}

// Prints or shows the open fuel orders of the trips behind the selected CT-e. An empty selection
// gets no message of its own: it leaves key list 5 empty, the query finds nothing and the warning
// about missing data appears.
void TControleCTe::previewAbastecimentoViagem(bool p_imprimir)
{
    try {
        LimpaClausulaIn(5);
        TQuery *selecao = selecionarCTe();
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
    } catch (const Exception &) {
        // The report shows what was filled.
    }
    TQuery q;
    // Several CT-e of one trip lead to the same order, so DISTINCT brings it back to one slip, and
    // the lateral join takes just the trip's first driver for the same reason. Orders that are
    // cancelled or already tied to an entry note are left out, as are CT-e of manual categories.
    // The NVL calls matter because a null joined with || would blank the whole line. An order to
    // fill the tank prints that text instead of a quantity.
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT DISTINCT EN.NOME AS RAZAO_SOCIAL_EMITENTE, ERP.SO_NUMERO(EN.CPF_CNPJ) AS CNPJ_EMITENTE, EN.RG_INSCRICAO AS INSCRICAO_EMITENTE,
       EN.LOGRADOURO AS LOGRADOURO_EMITENTE, EN.NUMERO AS NUMERO_EMITENTE, EN.BAIRRO AS BAIRRO_EMITENTE,
       EN.CIDADE AS CIDADE_EMITENTE, EN.UF AS UF_EMITENTE, EN.FONE AS FONE_EMITENTE, EN.TIPO_ENTIDADE AS TIPO_EMITENTE,
       FO.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR, FO.CIDADE AS CIDADE_FORNECEDOR, FO.UF AS UF_FORNECEDOR,
       EQ.NUMERO_PLACA, MO.NOME AS NOME_MOTORISTA, MO.CPF AS CPF_MOTORISTA,
       A.CODIGO_ORDEM_ABASTECIMENTO,
       CASE WHEN A.COMPLETAR_TANQUE = 1 THEN 'COMPLETAR O TANQUE'
            ELSE TO_CHAR(A.QUANTIDADE, 'FM999999990.###') || ' LITROS' END AS QUANTIDADE,
       NULL::text AS DESCRICAO_COMBUSTIVEL, GE.NOME AS NOME_GERENTE,
       'CNPJ: ' || ERP.SO_NUMERO(EN.CPF_CNPJ) || ' ' || 'Insc. Estadual: ' || NVL(EN.RG_INSCRICAO, '') AS P_CNPJ_INSCRICAO_EMITENTE,
       NVL(EN.LOGRADOURO, '') || CASE WHEN EN.NUMERO IS NOT NULL THEN ', ' || EN.NUMERO ELSE '' END || ', ' || NVL(EN.BAIRRO, '')
         || ', ' || NVL(EN.CIDADE, '') || ' - ' || NVL(EN.UF, '') || '.' AS P_ENDERECO_EMITENTE,
       'Fone: ' || NVL(EN.FONE, '') AS P_FONE_EMITENTE, NVL(FO.CIDADE, '') || ' - ' || NVL(FO.UF, '') AS CIDADE_UF_FORNECEDOR,
       'CPF: ' || NVL(MO.CPF, '') AS DESC_CPF_MOTORISTA, 'Motorista: ' || NVL(MO.NOME, '') AS DESC_NOME_MOTORISTA,
       TO_CHAR(LOCALTIMESTAMP(0), 'DD/MM/YYYY HH24:MI:SS') AS DATA
  FROM ERP_FIS.CTE C
  JOIN ERP_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
  JOIN ERP_FIS.CATEGORIA_CTE K ON K.ID_CATEGORIA_CTE = VP.ID_CATEGORIA_CTE AND K.DOCUMENTO_MANUAL = 0
  JOIN ERP_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
  JOIN ERP_FIS.CTE_VIAGEM_ABASTECIMENTO A ON A.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM
  LEFT JOIN ERP_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = V.ID_EMITENTE
  LEFT JOIN ERP_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR
  LEFT JOIN ERP_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = V.CODIGO_VEICULO
  LEFT JOIN LATERAL (SELECT M.NOME, M.CPF FROM ERP_FIS.CTE_VIAGEM_MOTORISTA M WHERE M.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM
                      ORDER BY M.ID_CTE_VIAGEM_MOTORISTA LIMIT 1) MO ON TRUE
  LEFT JOIN ERP_VEN.ENTIDADE GE ON GE.ID_ENTIDADE = A.ID_ENTIDADE_GERENTE
 WHERE C.ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 5)
   AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL
 ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO)SQL"));
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), mtWarning, {mbOK});
        return;
    }
    auto relatorio = std::make_shared<TRelatorioAbastecimento>(&q);
    // Kept before the output starts, so the report stays available whether it is printed or
    // previewed.
    ultimoAbastecimento = relatorio;
    struct Botoes {
        TF_eDoc &f;
        explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
        ~Botoes() { f.habilitaBotoesOperacao(true, false); }
    } botoes(f);
    // The answer is not used: unlike the freight letters, a fuel order gets no print record here.
    produz(f, *relatorio, p_imprimir);
}

// ---- trip observations -----------------------------------------------------------------------

void TControleCTe::verificaSelecaoObservacoesViagem(TQuery *selecao)
{
    // The whole selection is counted before judging it, and one CT-e outside typing is enough to
    // refuse: two in D and one in A stop the operation. Both refusals end in Abort(), so the
    // caller's next lines do not run. The walk leaves the query at its end.
    int total = 0, naoDigitacao = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        ++total;
        if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("D"))
            ++naoDigitacao;
    }
    if (total == 0) {
        MessageDlg(QStringLiteral("Selecione um conhecimento para prosseguir!"), mtWarning, {mbOK});
        Abort();
    }
    if (naoDigitacao > 0) {
        MessageDlg(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
                   mtWarning, {mbOK});
        Abort();
    }
}

void TControleCTe::btnObservacoesViagemClick()
{
    verificaSelecaoObservacoesViagem(selecionarCTe());
    // The selection is taken again and rewound because the check has moved through it. The
    // observations open with the id of the first selected CT-e, although all of them had to pass
    // the check.
    TQuery *selecao = selecionarCTe();
    selecao->First();
    f.abreObservacoes(0, 0, selecao->FieldByName(QStringLiteral("ID_CTE"))->AsLargeInt());
}

}  // namespace edoc

// ---- the reprint question --------------------------------------------------------------------

TF_ReimpressaoCartaFrete::TF_ReimpressaoCartaFrete(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_ReimpressaoCartaFrete"));
    SetCaption(QStringLiteral("Reimpressão de Carta frete"));
    auto *l = new QVBoxLayout(this);
    // The label starts empty; imprimeCartaFrete fills in the letter numbers before showing the
    // dialog.
    lblTexto = new TLabel(this, QStringLiteral("lblTexto"), QString());
    l->addWidget(lblTexto);
    chkRascunho = new TCheckBox(this, QStringLiteral("chkRascunho"), QStringLiteral("Modo Rascunho."));
    // Draft is ticked from the start, so a plain Yes gives a marked copy that is not recorded. A
    // valid second copy requires the user to clear the box.
    chkRascunho->SetChecked(true);
    l->addWidget(chkRascunho);
    auto *botoes = new QHBoxLayout;
    btnSim = new TButton(this, QStringLiteral("btnSim"), QStringLiteral("&Sim"));
    btnNao = new TButton(this, QStringLiteral("btnNao"), QStringLiteral("&Não"));
    // The modal results close the dialog and become the answer of ShowModal, where
    // imprimeCartaFrete accepts only mrYes.
    btnSim->ModalResult = mrYes;
    btnNao->ModalResult = mrNo;
    botoes->addStretch(1);
    botoes->addWidget(btnSim);
    botoes->addWidget(btnNao);
    l->addLayout(botoes);
    resize(420, 150);
}
