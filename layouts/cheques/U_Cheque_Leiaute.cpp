#include "U_Cheque_Leiaute.h"

#include "Charset.h"
#include "Exceptions.h"
#include "Extenso.h"
#include "Format.h"
#include "LinhasTexto.h"
#include "Rotinas.h"
#include "TField.h"
#include "TQuery.h"
#include "PrintOutput.h"
#include "TRDprint.h"

namespace cheques {

std::optional<LeiauteCheque> LeLeiauteCheque(int codigoBanco)
{
    TQuery q(QStringLiteral("Q_Banco"));
    q.SQL.Add(QStringLiteral(
        "SELECT codigo_banco, nome, quantidade_linhas, largura, quantidade_cheques, impressao_oitavos,"
        " linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,"
        " linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano"
        " FROM erp_fin.banco WHERE codigo_banco = :codigo_banco"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsInteger(codigoBanco);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto i = [&](const char *campo) { return q.FieldByName(QLatin1String(campo))->AsInteger(); };
    LeiauteCheque l;
    l.codigoBanco = codigoBanco;
    l.nomeBanco = q.FieldByName(QStringLiteral("nome"))->AsString();
    l.quantidadeLinhas = i("quantidade_linhas");
    l.largura = i("largura");
    l.quantidadeCheques = i("quantidade_cheques");
    l.oitavos = i("impressao_oitavos") == 1;
    l.linhaValor = i("linha_valor");
    l.colunaValor = i("coluna_valor");
    l.linhaExtenso1 = i("linha_extenso1");
    l.colunaExtenso1 = i("coluna_extenso1");
    l.linhaExtenso2 = i("linha_extenso2");
    l.colunaExtenso2 = i("coluna_extenso2");
    l.linhaNominal = i("linha_nominal");
    l.colunaNominal = i("coluna_nominal");
    l.linhaData = i("linha_data");
    l.colunaData = i("coluna_data");
    l.linhaAno = i("linha_ano");
    l.colunaAno = i("coluna_ano");
    if (l.quantidadeLinhas <= 0 || l.largura <= 0 || l.quantidadeCheques <= 0)
        throw Exception(QStringLiteral("O banco %1 não tem o leiaute de cheque cadastrado !").arg(codigoBanco));
    return l;
}

namespace {

// Reads the words from position `a` to `b` (1-based) into `linha`. A first position past the
// words leaves the line open for one more; the second one fills it with asterisks up to
// position `s` and closes it with ")". Returns the cursor after the fill; `fechada` tells
// whether the line was closed.
int Preenche(const QString &w, int a, int b, int s, QString &linha, bool &fechada)
{
    int brancos = 0;
    int i = a;
    fechada = false;
    while (i <= b && brancos <= 1) {
        if (i >= 1 && i <= w.size()) {
            linha += w.at(i - 1);
            brancos = 0;
        } else if (brancos == 0) {
            brancos = 1;
        } else {
            if (i < s) {
                linha += QString(s - i, QLatin1Char('*'));
                i = s + 1;
            }
            linha += QLatin1Char(')');
            fechada = true;
            brancos = 2;
        }
        ++i;
    }
    return i;
}

}  // namespace

namespace {

// Where words longer than the first line's `espaco` characters go on: the first line holds
// `primeira` characters and the second line starts at character `segue` (0-based). The break is
// at the last blank the first line can hold, so that no word is split over the two lines; a word
// longer than the whole first line is cut where the line ends.
struct Quebra {
    int primeira;
    int segue;
};
Quebra QuebraExtenso(const QString &w, int espaco)
{
    const int blank = int(w.lastIndexOf(QLatin1Char(' '), espaco));  // a blank just after the line still ends a word
    if (blank > 0)
        return {blank, blank + 1};
    return {espaco, espaco};
}

}  // namespace

LinhasExtenso ExtensoCheque(const QString &palavras, const QString &valorFormatado, bool repeteValor)
{
    LinhasExtenso r;
    bool fechada = false;
    const int n = int(valorFormatado.size());
    const int espaco = repeteValor ? 52 - n : 55;
    r.linha1 = repeteValor ? QStringLiteral("(") + valorFormatado + QStringLiteral(")(") : QStringLiteral("(");
    if (palavras.size() > espaco) {
        // Longer than the first line: the words up to a blank, the rest of the line a blank and
        // asterisks, and the second line goes on with the next word.
        const Quebra q = QuebraExtenso(palavras, espaco);
        r.linha1 += palavras.left(q.primeira);
        if (q.primeira < espaco)
            r.linha1 += QLatin1Char(' ') + QString(espaco - q.primeira - 1, QLatin1Char('*'));
        Preenche(palavras.mid(q.segue), 1, 110 - espaco, 55, r.linha2, fechada);
        return r;
    }
    const int i = Preenche(palavras, 1, espaco, espaco, r.linha1, fechada);
    if (fechada) {
        r.linha2 = QStringLiteral("(") + QString(qMax(0, 111 - (repeteValor ? n : 0) - i), QLatin1Char('*')) +
                   QStringLiteral(")");
    } else {
        bool f2 = false;
        if (repeteValor)
            Preenche(palavras, 53 - n, 110, 107 - n, r.linha2, f2);
        else
            Preenche(palavras, 56, 110, 110, r.linha2, f2);
    }
    return r;
}

bool ExtensoCabeNoCheque(const QString &palavras, const QString &valorFormatado, bool repeteValor)
{
    const int espaco = repeteValor ? 52 - int(valorFormatado.size()) : 55;
    if (palavras.size() <= espaco)
        return true;
    const Quebra q = QuebraExtenso(palavras, espaco);
    return palavras.size() - q.segue <= kMaximoExtensoCheque - espaco;
}

QString MensagemExtensoNaoCabe(const QString &nominal, double valor)
{
    return QStringLiteral("O valor por extenso do cheque de %1 (R$ %2) não cabe nas duas linhas do cheque: sairia "
                          "cortado e o cheque não valeria. Nenhum cheque foi impresso; divida o pagamento em cheques "
                          "de valor menor.")
        .arg(nominal.trimmed(), FormatFloat(QStringLiteral("###,###,##0.00"), valor));
}

QString ExtensoMaiusculo(double valor)
{
    TExtenso e;
    e.SetValue(valor);
    return e.Text().toUpper();
}

QString NomeMesCheque(int mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString NomeMesMaiusculo(int mes)
{
    return NomeMesCheque(mes).toUpper();
}

void DefinePagina(TRDprint &rd, const LeiauteCheque &l, bool espacamento)
{
    if (espacamento)
        rd.TamanhoQteLPP = l.oitavos ? TLPP::Oito : TLPP::Seis;
    rd.TamanhoQteColunas = l.largura * l.quantidadeCheques;
    rd.TamanhoQteLinhas = l.quantidadeLinhas;
}

void ImprimeFrente(TRDprint &rd, const LeiauteCheque &l, int slot, const FrenteCheque &c, const QString &cidade,
                   bool repeteValor)
{
    const int desloc = l.largura * slot;
    const QString v = FormatFloat(QStringLiteral("###,###,##0.00"), c.valor);
    const QString palavras = ExtensoMaiusculo(c.valor);
    if (!ExtensoCabeNoCheque(palavras, v, repeteValor))
        throw Exception(MensagemExtensoNaoCabe(c.nominal, c.valor));
    rd.Imp(l.linhaValor, l.colunaValor + desloc, QStringLiteral("(") + v + QStringLiteral(")"));

    const LinhasExtenso e = ExtensoCheque(palavras, v, repeteValor);
    rd.Imp(l.linhaExtenso1, l.colunaExtenso1 + desloc, e.linha1);
    rd.Imp(l.linhaExtenso2, l.colunaExtenso2 + desloc, e.linha2);

    rd.Imp(l.linhaNominal, l.colunaNominal + desloc, c.nominal + ReplicaCaractere(QLatin1Char('*'), 55 - c.nominal.size()));

    const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.data);
    rd.Imp(l.linhaData, l.colunaData + desloc,
           cidade + QStringLiteral(", ") + data.left(2) + QStringLiteral("    ") + NomeMesCheque(data.mid(3, 2).toInt()));
    rd.Imp(l.linhaAno, l.colunaAno + desloc, data.mid(6, 4));
}

QString TextoVerso(const QList<TituloVerso> &titulos)
{
    QStringList partes;
    for (const TituloVerso &t : titulos) {
        const QString banco = t.numeroTituloBanco.trimmed();
        const bool semBanco = banco == QLatin1String(".") || banco == QLatin1String("-");
        partes << t.codigoEspecie.trimmed() + QLatin1Char('-') + (semBanco ? t.numeroTitulo.trimmed() : banco);
    }
    return partes.join(QStringLiteral(", "));
}

void ImprimeVerso(TRDprint &rd, const LeiauteCheque &l, int slot, const QString &texto)
{
    const int r = l.linhaExtenso1;
    const int c = slot * l.largura + 5;
    rd.Imp(r, c, QStringLiteral("Este cheque destina-se ao pagamento de: "));
    rd.Imp(r, c + 41, texto.left(20));
    for (int k = 0; k < 5 && texto.size() > 20 + 60 * k; ++k)
        rd.Imp(r + 1 + k, c, texto.mid(20 + 60 * k, 60));
}

namespace {

QString Coluna(const QString &linha, int coluna)
{
    return linha + Espacos(coluna - 1 - linha.size());
}

QString LinhaTitulo(const LinhaCopia &t)
{
    QString numero = t.numeroTitulo;
    if (numero.size() < 8)
        numero = Espacos(8 - numero.size()) + numero;
    return Espacos(3) + CompletaEsquerda(t.codigoEspecie, 5) + QLatin1Char(' ') + numero + QLatin1Char(' ')
           + t.razaoSocial + QLatin1Char(' ')
           + CompletaEsquerda(FormatFloat(QStringLiteral("#,###,##0.00"), t.valorLiquido), 12);
}

}  // namespace

QStringList LinhasCopia(const Copia &copia)
{
    const QString linha2 = Espacos(12) + copia.nomeBanco.left(40);
    const QString linha3 = Espacos(12) + copia.agencia + Espacos(44) + FormatDateTime(QStringLiteral("dd/mm/yyyy"), copia.data);
    const QString linha11 = Espacos(29) + copia.nominal.left(45);
    const QString linha12 = QStringLiteral("     =====================================================================");

    QStringList s;
    int folha = 1;
    s << Espacos(46) + QStringLiteral("Copia: ") + QString::number(copia.numero) + QLatin1Char('/') + QString::number(folha);
    s << linha2 << linha3 << QString() << QString();
    s << Coluna(Espacos(8) + CompletaEsquerda(copia.documento, 10), 49)
             + FormatFloat(QStringLiteral("#,###,##0.00"), copia.valor);
    s << QString();
    s << Espacos(7) + copia.extenso.left(65);
    s << Espacos(7) + copia.extenso.mid(65, 100);
    s << QString() << linha11 << linha12;

    const int n = copia.linhas.size();
    int naFolha = 0;
    for (int k = 0; k < n; ++k) {
        if (naFolha == 14) {
            s << QString() << QString() << QString() << QString() << QStringLiteral("       CONTINUA NA PROXIMA COPIA")
              << QString() << QString() << QString();
            ++folha;
            s << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: ") + QString::number(copia.numero)
                     + QLatin1Char('/') + QString::number(folha);
            s << linha2 << linha3;
            for (int e = 0; e < 8; ++e)
                s << QString();
            s << linha11 << linha12;
            naFolha = 0;
        }
        s << LinhaTitulo(copia.linhas.at(k));
        ++naFolha;
    }
    const int vazias = n <= 14 ? 22 - n : 21 - naFolha;
    for (int e = 0; e < vazias; ++e)
        s << QString();
    return s;
}

QByteArray BytesCopias(const QStringList &linhas, TAcentuacao acentuacao)
{
    saida::TextoImpressora texto(acentuacao);
    for (const QString &linha : linhas)
        texto.Linha(linha);
    return texto.Bytes();
}

void EnviaCopias(const TRDprint &rd, const QByteArray &bytes)
{
    if (rd.UsaGerenciadorImpr)
        erp::print::sendRawToSpooler(rd.ImpressoraSistema, bytes, QStringLiteral("Cheque.txt"));
    else
        erp::print::sendRawToPort(rd.PortaComunicacao, bytes);
}

}  // namespace cheques
